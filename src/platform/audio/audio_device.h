// The sound output behind an interface, so the game never sees SDL: a device
// pulls mixed samples from a renderer, on its own thread (SDL) or when pumped
// from the main thread (the silent null device).
#pragma once

namespace cf::audio {

class AudioRenderer {
 public:
  virtual ~AudioRenderer() = default;
  // Writes `frames` frames of `channels` interleaved float samples. A device may
  // call this from its own thread.
  virtual void render(float* out, int frames, int channels) = 0;
  // Moves on by `frames` frames as render() would, for a device that plays
  // nothing: voices advance and end at the same frames, no samples are made.
  virtual void skip(int frames) = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual int sampleRate() const = 0;  // samples per second
  virtual int channels() const = 0;
  virtual const char* name() const = 0;

  // Begins pulling from `source`, which must stay alive until stop() returns.
  virtual void start(AudioRenderer& source) = 0;
  // After this returns `source` is not called again.
  virtual void stop() = 0;
  // Once per frame on the main thread, with the frame's real seconds. A device
  // with its own thread does nothing here.
  virtual void pump(float unscaledDt) {}
};

}  // namespace cf::audio
