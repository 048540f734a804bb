// Plays the game's mixed sound from the chunks the page posts, back to back, on the audio
// thread: handing Web Audio a new buffer source for every chunk costs the page's frame far more.
// Silence while it has none, and until `startAt` (sound the page queued before this took over).
// Tells the page now and then how many seconds of it it has played.
'use strict';
class RumbleRowSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.read = 0;  // into the first chunk
    this.startAt = 0;
    this.played = 0;  // samples of the game's sound, told to the page now and then
    this.port.onmessage = (event) => {
      if (event.data.startAt !== undefined) this.startAt = event.data.startAt;
      else this.chunks.push(event.data);
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    out.fill(0);
    if (currentTime < this.startAt) return true;
    let written = 0;
    while (written < out.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const n = Math.min(out.length - written, chunk.length - this.read);
      out.set(chunk.subarray(this.read, this.read + n), written);
      written += n;
      this.read += n;
      this.played += n;
      if (this.read === chunk.length) {
        this.chunks.shift();
        this.read = 0;
      }
    }
    if (written > 0 && currentFrame % 16384 < out.length) this.port.postMessage({ played: this.played / sampleRate });
    return true;
  }
}
registerProcessor('rumblerow-sound', RumbleRowSound);
