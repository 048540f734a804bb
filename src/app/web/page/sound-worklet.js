// Plays the game's mixed sound on the audio thread, back to back as the page hands it over:
// handing Web Audio a new buffer source for every chunk costs the page's frame far more. The page
// writes into a shared ring where it can (a cross-origin isolated page: no message a chunk), else
// posts the chunks. Silence while there is none, and until `startAt` (what the page had queued as
// buffer sources before this took over). Tells the page now and then how many seconds it played.
'use strict';
class RumbleRowSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.read = 0;  // into the first chunk
    this.ring = null;  // shared samples, and [written, read] positions in them
    this.positions = null;
    this.startAt = 0;
    this.played = 0;
    this.port.onmessage = (event) => {
      const m = event.data;
      if (m instanceof Float32Array) {
        this.chunks.push(m);
        return;
      }
      this.startAt = m.startAt;
      if (m.ring) {
        this.ring = m.ring;
        this.positions = m.positions;
      }
    };
  }

  fromRing(out) {
    const size = this.ring.length;
    const written = Atomics.load(this.positions, 0);
    let read = Atomics.load(this.positions, 1);
    const n = Math.min(out.length, (written - read + size) % size);
    for (let i = 0; i < n; i++) {
      out[i] = this.ring[read];
      read = (read + 1) % size;
    }
    Atomics.store(this.positions, 1, read);
    return n;
  }

  fromChunks(out) {
    let written = 0;
    while (written < out.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const n = Math.min(out.length - written, chunk.length - this.read);
      out.set(chunk.subarray(this.read, this.read + n), written);
      written += n;
      this.read += n;
      if (this.read === chunk.length) {
        this.chunks.shift();
        this.read = 0;
      }
    }
    return written;
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    out.fill(0);
    if (currentTime < this.startAt) return true;
    const n = this.ring ? this.fromRing(out) : this.fromChunks(out);
    this.played += n;
    if (n > 0 && currentFrame % 16384 < out.length) this.port.postMessage({ played: this.played / sampleRate });
    return true;
  }
}
registerProcessor('rumblerow-sound', RumbleRowSound);
