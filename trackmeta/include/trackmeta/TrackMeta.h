// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TRACKMETA_TRACKMETA_H
#define TRACKMETA_TRACKMETA_H
/*
 * libTrackMeta: reads the properties (duration, bit rate, sample rate,
 * channels) and tags (title, artist, album, track) of MP1/MP2/MP3, WMA, OGG
 * and WAV files into one current-track record, and writes the four tags
 * back. Plain C99 and C++: link with `pkg-config --cflags --libs trackmeta`.
 *
 * Call DllEnterPoint(kDllProcessAttach) once before anything else: until
 * then OpenMusicFile and SaveMusicFile answer false (GetMusic_LastError
 * says why). Call DllEnterPoint(kDllProcessDetach) once after the last call.
 *
 *   DllEnterPoint(kDllProcessAttach);
 *   if (OpenMusicFile(path)) printf("%s, %d ms\n", GetMusic_Title(), GetMusic_Duration());
 *   else if (*GetMusic_LastError()) fprintf(stderr, "%s\n", GetMusic_LastError());
 *   DllEnterPoint(kDllProcessDetach);
 *
 * Texts are NUL-terminated ANSI (GBK) strings; a null argument counts as an
 * empty text, and the setters copy what they are given. Returned texts are
 * never null, belong to the library and stay valid until the next call that
 * changes that field (OpenMusicFile changes them all): copy them at once.
 * One record serves the whole process; calls must not overlap.
 *
 * Failures: OpenMusicFile and SaveMusicFile answer false both for a file
 * they do not accept and for an error (a file the reader cannot open, a
 * track text that is not a whole number on saving, an error of the WMA
 * runtime). After an error GetMusic_LastError() gives its text; after a
 * SaveMusicFile that wrote nothing it gives the cause (below); after any
 * other answer it gives "". No export lets a C++ exception escape.
 */
#include <stdbool.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define TRACKMETA_API __stdcall
#else
#define TRACKMETA_API
#endif

#if defined(__GNUC__)
#define TRACKMETA_EXPORT __attribute__((visibility("default")))
#else
#define TRACKMETA_EXPORT
#endif

#ifdef __cplusplus
#define TRACKMETA_NOEXCEPT noexcept
extern "C" {
#else
#define TRACKMETA_NOEXCEPT
#endif

/* DllEnterPoint reasons (the Windows DLL notification values): attach
 * creates the library's format objects, detach releases them. */
enum {
  kDllProcessDetach = 0,
  kDllProcessAttach = 1,
  kDllThreadAttach = 2,
  kDllThreadDetach = 3
};

/* A SaveMusicFile that answers false without raising an error leaves its
 * cause in GetMusic_LastError: one of these phrases, then ": " and the path.
 * TRACKMETA_SAVE_NOT_WRITTEN may carry the system's text in brackets before
 * the colon. The file is left as it was in every case. */
#define TRACKMETA_SAVE_NO_SPACE "no space left on the device"
#define TRACKMETA_SAVE_IO_ERROR "input/output error"
#define TRACKMETA_SAVE_READ_ONLY "the file or the device is read-only"
#define TRACKMETA_SAVE_GONE "the file or its folder is gone"
#define TRACKMETA_SAVE_CHANGED "the file changed since it was opened"
#define TRACKMETA_SAVE_TOO_LONG "a text is too long for the file's tags"
#define TRACKMETA_SAVE_NOT_WRITTEN "the file could not be written"

TRACKMETA_EXPORT void TRACKMETA_API DllEnterPoint(int32_t reason) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT bool TRACKMETA_API OpenMusicFile(const char* fileName) TRACKMETA_NOEXCEPT;
/* Writes the record's tags into the file opened last; any other path, or
 * that file once it changed on disk, answers false and writes nothing. */
TRACKMETA_EXPORT bool TRACKMETA_API SaveMusicFile(const char* fileName) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Title(void) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Title(const char* value) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Artist(void) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Artist(const char* value) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Album(void) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Album(const char* value) TRACKMETA_NOEXCEPT;
/* The track number as text; "0" when the file has none. */
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Track(void) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Track(const char* value) TRACKMETA_NOEXCEPT;
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_Duration(void) TRACKMETA_NOEXCEPT;   /* milliseconds */
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_BitRate(void) TRACKMETA_NOEXCEPT;    /* kbit/s */
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_SampleRate(void) TRACKMETA_NOEXCEPT; /* Hz */
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_Channels(void) TRACKMETA_NOEXCEPT;
/* The text of the error that ended the last call of DllEnterPoint,
 * OpenMusicFile, SaveMusicFile or a setter ("" when that call ended without
 * one), ANSI, valid until the next of those calls. */
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_LastError(void) TRACKMETA_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
