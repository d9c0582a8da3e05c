// WAV decoding: any bytes are a clip or a reason.
#include "engine/audio/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ws::PcmData pcm;
  std::string error;
  ws::decodeWav(data, size, pcm, error);
  return 0;
}
