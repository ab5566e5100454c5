// Movies and compressed sounds decode through FFmpeg, whose demuxers and
// codecs bring some hundred shared objects with them (hardware video APIs,
// TLS, disc and network readers). They live in a module of their own,
// libgxcodecs.so beside the executable, loaded the first time a movie or a
// compressed sound is opened, so a run that plays neither never maps them
// and start-up does not wait for them.
#pragma once

#include <memory>

class GxPlatformAudioCodec;
class GxPlatformMovieCodec;

// Null when the module cannot be loaded; the reason goes to standard error
// once. Any thread may ask; the module is loaded once per process and stays.
std::unique_ptr<GxPlatformMovieCodec> GxPlatformCreateMovieCodec();
std::unique_ptr<GxPlatformAudioCodec> GxPlatformCreateAudioCodec();

// True once the module has been loaded into this process.
bool GxPlatformCodecModuleLoaded();
