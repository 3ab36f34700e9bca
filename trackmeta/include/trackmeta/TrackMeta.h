#pragma once
// The fifteen exports of libTrackMeta.so. The program loads the library by
// name and resolves these undecorated symbols.
//
// Texts are NUL-terminated ANSI (GBK) strings; a null argument counts as an
// empty text. Returned texts belong to the library and stay valid until the
// next call that changes the field.
//
// Errors the library does not turn into a result of its own (a conversion
// error on save, a file a reader cannot open, an error of the media-format
// runtime) leave OpenMusicFile/SaveMusicFile as a C++ exception derived from
// std::exception, whose what() is the error's ANSI text. Callers catch
// std::exception around those two calls.
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define TRACKMETA_API __stdcall
#else
#define TRACKMETA_API
#endif

#define TRACKMETA_EXPORT extern "C" __attribute__((visibility("default")))

TRACKMETA_EXPORT void TRACKMETA_API DllEnterPoint(int32_t reason);
TRACKMETA_EXPORT bool TRACKMETA_API OpenMusicFile(const char* fileName);
TRACKMETA_EXPORT bool TRACKMETA_API SaveMusicFile(const char* fileName);
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Title();
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Title(const char* value);
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Artist();
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Artist(const char* value);
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Album();
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Album(const char* value);
TRACKMETA_EXPORT const char* TRACKMETA_API GetMusic_Track();
TRACKMETA_EXPORT void TRACKMETA_API SetMusic_Track(const char* value);
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_Duration();
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_BitRate();
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_SampleRate();
TRACKMETA_EXPORT int32_t TRACKMETA_API GetMusic_Channels();

// DllEnterPoint reasons (the Windows DLL notification values).
enum : int32_t {
  kDllProcessDetach = 0,
  kDllProcessAttach = 1,
  kDllThreadAttach = 2,
  kDllThreadDetach = 3,
};
