// Draws the game's glyphs off the page's frame: a phone's font engine takes milliseconds a glyph,
// which a frame cannot spare. The page hands over the bundled fonts first; once they are loaded it is
// told so, then sends one message a glyph and gets back the glyph's alpha, w × h bytes.
'use strict';
let pen = null;

async function loadFonts(fonts) {
  if (!self.fonts || typeof FontFace === 'undefined') throw new Error('this browser gives workers no fonts');
  if (!fonts.length) throw new Error('the page has no bundled font to hand over');
  // The faces the page fetched come as bytes; the rest as addresses, fetched when a glyph needs them.
  for (const f of fonts) {
    const face = new FontFace(f.family, f.bytes || `url(${f.url})`, { weight: f.weight, unicodeRange: f.unicodeRange });
    self.fonts.add(face);
    if (f.bytes) await face.load();
  }
  pen = new OffscreenCanvas(400, 400).getContext('2d', { willReadFrequently: true });
  if (!pen) throw new Error('no 2D context on an OffscreenCanvas');
  pen.fillStyle = '#fff';
  pen.textBaseline = 'alphabetic';
}

function draw(glyph) {
  if (pen.font !== glyph.font) pen.font = glyph.font;
  // A glyph of the rest of the font, not loaded yet, is drawn with a fallback; the page is told
  // when the face arrives, and asks again.
  if (!self.fonts.check(glyph.font, glyph.text)) {
    self.fonts.load(glyph.font, glyph.text).then(() => self.postMessage({ fontsChanged: true }), () => {});
  }
  pen.clearRect(0, 0, glyph.w, glyph.h);
  pen.fillText(glyph.text, -glyph.left, -glyph.top);
  const rgba = pen.getImageData(0, 0, glyph.w, glyph.h).data;
  const alpha = new Uint8Array(glyph.w * glyph.h);
  for (let i = 0; i < alpha.length; i++) alpha[i] = rgba[i * 4 + 3];
  const { ticket, generation, w, h, x, y } = glyph;
  self.postMessage({ ticket, generation, w, h, x, y, alpha }, [alpha.buffer]);
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.fonts) {
    loadFonts(message.fonts)
      .then(() => self.postMessage({ ready: true }))
      .catch((e) => self.postMessage({ ready: false, why: e.message }));
  } else if (pen) {
    draw(message);
  }
};
