// True-colour pictures of our own making, for the quality benchmark, the
// tests and the README: a photo-like landscape, gradients, sharp edges.
#pragma once
#include "picshow/host/picture_in.h"

Rgb sample_photo(u32 width, u32 height);
Rgb sample_gradients(u32 width, u32 height);
Rgb sample_edges(u32 width, u32 height);
