// VGA mode 13h graphics: mode and palettes, a drawing target that is the screen
// or an off-screen buffer, pixels, clipped lines, outlines, bars and images.
#pragma once
#include "dos/types.h"
#include "vmem.h"

constexpr s16 SCREEN_W = 320, SCREEN_H = 200;
constexpr u16 SCREEN_BYTES = 64000;

extern u32 DisplayAddress;   // the visible screen
extern u32 ActiveAddress;    // where drawing goes
extern u32 BackUpAddress;    // the off-screen buffer, once there is one
extern u8 DFCOLOUR;          // drawing colour
extern u8 NULLCOLOUR;        // transparent colour of shapes
extern s16 MAXX, MAXY, MINX, MINY;  // line clip window, inclusive
extern Far tptr;             // the block InitVideoBuffer obtained
extern s16 deltax, deltay, halfx, halfy, dotn;  // Uline's working values

void SetVideo(u8 m);
void Ucleardevice(u8 c);
void Usetcolor(u8 c);
void Uputpixel(s16 x, s16 y);
u16 Uimagesize(s16 x1, s16 y1, s16 x2, s16 y2);
void Ugetimage(s16 x1, s16 y1, s16 x2, s16 y2, Far p);
void Uputimage(s16 x, s16 y, Far p);
void PutShape(s16 x, s16 y, Far p);
void Uline(s16 x1, s16 y1, s16 x2, s16 y2);
void SetVgaPalette(const u8* p, u16 n, u16 c);
void Urectangle(s16 x1, s16 y1, s16 x2, s16 y2);
void Ubar(s16 x1, s16 y1, s16 x2, s16 y2);
void SetPalette(const u8* p, u8 s, u16 c);
void SetFullPalette(const u8* p);
void ClippedImage(s16 X, s16 Y, Far SPTR);
void ClippedShape(s16 X, s16 Y, Far SPTR);
u16 InitVideoBuffer();
void VideoFlash();
void SetHiddenBuffer(u16 m);

#ifdef KRX_DOS
// The same loads from colour tables in another segment.
void SetVgaPalette(Far p, u16 n, u16 c);
void SetPalette(Far p, u8 s, u16 c);
void SetFullPalette(Far p);
#endif
