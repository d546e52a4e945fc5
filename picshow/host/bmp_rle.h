// BMP files of run-length coded rows (8 or 4 bits a pixel), which the decoder
// library refuses; ours reads them as ImageMagick does.
#pragma once
#include <string>
#include <vector>
#include "picshow/host/picture_in.h"

// A BMP whose header says its rows are run-length coded.
bool rle_bmp(const std::vector<u8>& file);

// The picture's size from its header (so that a huge one is refused before
// any memory is taken), or false with a reason in err.
bool rle_bmp_size(const std::vector<u8>& file, u32& width, u32& height, std::string& err);

// The whole picture; pixels the coding skips (its jumps, rows ended early)
// take colour 0, as in the peer.  False with a one-line reason for a cut or
// damaged file.
bool read_rle_bmp(const std::vector<u8>& file, Rgb& out, std::string& err);
