/* The few definitions of libgit2's own headers that its xdiff files use, so
   that those files build on their own (for the three-way merge). */
#ifndef TABLESMITH_XDIFF_SHIM_H
#define TABLESMITH_XDIFF_SHIM_H

#include <ctype.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define GIT_INLINE(type) static __inline__ type
#define GIT_UNUSED(x) ((void)(x))
/* As libgit2 builds it without debug asserts: a failed check returns -1. */
#define GIT_ASSERT(expr) \
  do {                   \
    if (!(expr)) return -1; \
  } while (0)
#define git__malloc(size) malloc(size)
#define git__free(ptr) free(ptr)
#define git__realloc(ptr, size) realloc(ptr, size)

/* Regular expressions only filter lines out of a diff, which the merge never
   asks for. */
typedef struct { int unused; } git_regexp;
typedef struct { int start, end; } git_regmatch;

#endif
