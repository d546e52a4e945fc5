// Host side of the embedded picture: pictures in memory, PCX files in and out,
// the program's run-length rows, and putting a picture into a built program.
#pragma once
#include <string>
#include <vector>
#include "picshow/picture.h"

// A file's bytes as the run-length model reads them, and a sink that appends
// what it decodes.
struct StoredBytes {
    const std::vector<u8>& f;
    u8 operator[](u32 i) const { return f[i]; }
};
struct AppendBytes {
    std::vector<u8>& out;
    void fill(u8 v, u32 n) { out.insert(out.end(), n, v); }
};

struct Image {
    u16 width = 0, height = 0;
    u16 depth = 8;             // 1, 2 to 4 (planes) or 8
    std::vector<u8> pixels;    // one colour number a pixel, row by row
    u8 palette[768] = {};      // 8 bits a component
    u8& at(u16 x, u16 y) { return pixels[size_t(y) * width + x]; }
};

// A PCX file of 256 colours (8 bits, one plane), 16 colours (1 bit and 2 to 4
// planes, or 4 bits in one plane), 4 colours (2 bits) or black and white.
// False with a message in err for anything else or for a damaged file.
bool read_pcx(const std::vector<u8>& file, Image& img, std::string& err);
std::vector<u8> write_pcx(const Image& img);

// The rows as the program stores them, run-length coded (or not), each row
// and plane row coded on its own so that no run crosses a row end.
std::vector<u8> encode_picture(const Image& img, bool rle, PicHeader& h);

// Puts the picture into a built program (without or with a picture already):
// header words, palette, data behind the stack, the EXE header's sizes.
bool embed_picture(const std::vector<u8>& exe, const Image& img, bool rle,
                   std::vector<u8>& out, std::string& err);

// The picture a built program carries, decoded as the program draws it.
bool read_embedded(const std::vector<u8>& exe, Image& img, std::string& err);

// "PIX1", width, height, depth (16-bit little-endian), 768 palette bytes and
// one byte a pixel: the pictures as the tests expect to see them.
std::vector<u8> write_pix(const Image& img);

// The bare program (no picture) that the build linked into picembed; false
// in a build without one.
bool bare_program(std::vector<u8>& exe);

bool read_file(const std::string& path, std::vector<u8>& data);
bool write_file_atomic(const std::string& path, const std::vector<u8>& data);
