// The file calls of dos/file.h for the host tests, over the host's own files:
// a handle is a host file descriptor, an error a negative DOS code.
#pragma once
#include "dos/file.h"

// How many dos::write calls the code under test made.
extern unsigned dos_write_calls;

// A handle on a file in memory that holds the n bytes, read from its start;
// dos::close ends it.
int memory_file(const void* data, size_t n);
