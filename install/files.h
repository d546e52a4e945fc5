// The installer's file table: 19 files copied from the root of the distribution
// disk into the target directory under their installed names.
#pragma once
#include "dos/types.h"

namespace inst {

constexpr u8 NFILES = 19;
constexpr u16 NAME_SLOT = 16;  // room for a source or installed name and its NUL
constexpr u16 TARG_SLOT = 40;  // a full target path and its NUL

inline constexpr const char* sour[NFILES] = {
    "\\KRX4G.DAT",   "\\KRX95.DAT",  "\\KRXZ.DAT",    "\\KRXSETUP.DAT", "\\KRXDEV.DAT",
    "\\KRX.DAT",     "\\TLQ.EXE",    "\\KRXSC.EXE",   "\\Q6.DAT",       "\\Q9.DAT",
    "\\QMB.DAT",     "\\ORBTUNE.DAT", "\\DRAWER.DAT", "\\GLANCE.DAT",   "\\KRX.ICO",
    "\\KRX31.PIF",   "\\KRX.GRP",    "\\GLANCE.SCR",  "\\KRX95.PIF",
};
inline constexpr const char* targname[NFILES] = {
    "\\KRX4G.COM",   "\\KRX95.COM",  "\\KRXZ.DAT",    "\\KRXSETUP.EXE", "\\KRXDEV.SYS",
    "\\KRX.BAT",     "\\TLQ.EXE",    "\\KRXSC.EXE",   "\\Q6.OVL",       "\\Q9.OVL",
    "\\QMB.OVL",     "\\ORBTUNE.OVL", "\\DRAWER.OVL", "\\GLANCE.OVL",   "\\KRX.ICO",
    "\\KRX31.PIF",   "\\KRX.GRP",    "\\GLANCE.SCR",  "\\KRX95.PIF",
};

// Entries the installer uses by name.
enum : u8 {
    F_KRX4G = 0, F_KRX95 = 1, F_KRXZ = 2, F_SETUP = 3, F_DEV = 4, F_BAT = 5,
    F_Q6 = 8, F_Q9 = 9, F_QMB = 10, F_ORBTUNE = 11, F_DRAWER = 12, F_GLANCE = 13,
    F_ICO = 14, F_PIF31 = 15, F_GRP = 16, F_SCR = 17, F_PIF95 = 18,
};

// Whose full target path goes into each path field of KRX4G.COM, in the order
// of krxres::KRX4G_FIELDS.
constexpr u8 KRX4G_FIELD_FILE[7] = {F_KRXZ, F_QMB, F_GLANCE, F_ORBTUNE, F_DRAWER, F_Q6, F_Q9};

}  // namespace inst
