// The C string routines, from the host's library or from the DOS runtime.
#pragma once
#include "types.h"

#ifdef KRX_DOS
extern "C" {
void* memcpy(void* d, const void* s, size_t n);
void* memset(void* d, int v, size_t n);
void* memmove(void* d, const void* s, size_t n);
int memcmp(const void* a, const void* b, size_t n);
size_t strlen(const char* s);
char* strcpy(char* d, const char* s);
char* strcat(char* d, const char* s);
int strcmp(const char* a, const char* b);
int strncmp(const char* a, const char* b, size_t n);
char* strchr(const char* s, int c);
char* strrchr(const char* s, int c);
}
#else
#include <string.h>
#endif

constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Copies at most size-1 characters and always terminates; returns false when cut.
inline bool str_copy(char* d, const char* s, size_t size) {
    size_t i = 0;
    for (; s[i] && i + 1 < size; ++i) d[i] = s[i];
    d[i] = 0;
    return !s[i];
}
inline bool str_append(char* d, const char* s, size_t size) {
    size_t n = strlen(d);
    return n < size && str_copy(d + n, s, size - n);
}
