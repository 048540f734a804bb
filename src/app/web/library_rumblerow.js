// The browser side of the C++ front end: drawing (WebGL, or Canvas 2D where there is none), glyphs
// and text sizes, sound, storage and the log. The page (page/rumblerow-page.js) owns the canvas and
// the audio context and hands them over in Module.rumblerow before the game starts.
mergeInto(LibraryManager.library, {
  // Made on first use: the library's objects are written out as source, which keeps no instances.
  $RR: {
    layers: null,
    colours: null,
    lineHeights: null,
    decoder: null,
    // The canvas's 2D context, asked for only when the game draws with it: a canvas holds one
    // kind of context, and WebGL is asked for first.
    context: function () {
      if (!Module.rumblerow.context && !RR.noContext) {
        Module.rumblerow.context = Module.canvas.getContext('2d', { alpha: false });
        // A canvas that already gave a WebGL context gives no other kind.
        RR.noContext = !Module.rumblerow.context;
        if (RR.noContext) console.error('the canvas gives no 2D context: nothing can be drawn in this tab');
      }
      return Module.rumblerow.context;
    },
    noContext: false,
    ready: function () {
      if (RR.decoder) return;
      RR.colours = new Map();
      RR.layers = new Map();
      RR.lineHeights = new Map();
      RR.decoder = new TextDecoder('utf-8');
    },
    colour: function (r, g, b, a) {
      var key = ((r << 24) | (g << 16) | (b << 8) | a) >>> 0;
      var css = RR.colours.get(key);
      if (!css) {
        css = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
        RR.colours.set(key, css);
      }
      return css;
    },
    font: function (size, bold) {
      return (bold ? 'bold ' : '') + size + 'px ' + Module.rumblerow.fontFamily;
    },
    lineHeight: function (ctx, font) {
      var h = RR.lineHeights.get(font);
      if (h === undefined) {
        var m = ctx.measureText('Hg');
        h = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
        RR.lineHeights.set(font, h);
        RR.lineHeights.set(font + '|ascent', m.fontBoundingBoxAscent);
      }
      return h;
    },
  },

  rr_canvas_draw__deps: ['$RR'],
  rr_canvas_draw: function (commands, count, text) {
    var ctx = RR.context();
    if (!ctx) return;
    RR.ready();
    if (!Module.rumblerow.firstFrameAt) Module.rumblerow.firstFrameAt = performance.now();
    var f = HEAPF32;
    var i = commands >> 2;
    var clipped = false;
    var outside = [];  // the contexts a kept picture is being painted over
    var D = RumbleRowConstants.draw;
    for (var n = 0; n < count; n++) {
      var op = f[i];
      var css = RR.colour(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
      i += 5;
      switch (op) {
        case D.clear:
          ctx.fillStyle = css;
          ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
          break;
        case D.rect:
          ctx.fillStyle = css;
          ctx.fillRect(f[i], f[i + 1], f[i + 2], f[i + 3]);
          i += 4;
          break;
        case D.circle:
          ctx.fillStyle = css;
          ctx.beginPath();
          ctx.arc(f[i], f[i + 1], f[i + 2], 0, 2 * Math.PI);
          ctx.fill();
          i += 3;
          break;
        case D.line:  // line, square ends
          ctx.strokeStyle = css;
          ctx.lineWidth = f[i + 4];
          ctx.lineCap = 'butt';
          ctx.beginPath();
          ctx.moveTo(f[i], f[i + 1]);
          ctx.lineTo(f[i + 2], f[i + 3]);
          ctx.stroke();
          i += 5;
          break;
        case D.polygons: {  // count, then each as its corner count and corners (either winding)
          // One path, each polygon added clockwise, so the nonzero rule leaves no holes.
          var polygons = f[i++];
          ctx.fillStyle = css;
          ctx.beginPath();
          for (var k = 0; k < polygons; k++) {
            var points = f[i];
            var p0 = i + 1;
            var area = 0;
            for (var a = 0; a < points; a++) {
              var b = a + 1 < points ? a + 1 : 0;
              area += f[p0 + 2 * a] * f[p0 + 2 * b + 1] - f[p0 + 2 * b] * f[p0 + 2 * a + 1];
            }
            if (area >= 0) {
              ctx.moveTo(f[p0], f[p0 + 1]);
              for (var p = 1; p < points; p++) ctx.lineTo(f[p0 + 2 * p], f[p0 + 2 * p + 1]);
            } else {
              ctx.moveTo(f[p0 + 2 * (points - 1)], f[p0 + 2 * (points - 1) + 1]);
              for (var q = points - 2; q >= 0; q--) ctx.lineTo(f[p0 + 2 * q], f[p0 + 2 * q + 1]);
            }
            ctx.closePath();
            i += 1 + 2 * points;
          }
          ctx.fill();
          break;
        }
        case D.text: {  // text: offset, length, x, y (top), size, bold
          var start = text + f[i];
          var line = RR.decoder.decode(HEAPU8.subarray(start, start + f[i + 1]));
          var font = RR.font(f[i + 4], f[i + 5]);
          ctx.font = font;
          RR.lineHeight(ctx, font);
          ctx.fillStyle = css;
          ctx.fillText(line, Math.round(f[i + 2]), Math.round(f[i + 3] + RR.lineHeights.get(font + '|ascent')));
          i += 6;
          break;
        }
        case D.clip:  // clip (clips replace each other)
          if (clipped) ctx.restore();
          ctx.save();
          ctx.beginPath();
          ctx.rect(Math.floor(f[i]), Math.floor(f[i + 1]), Math.ceil(f[i + 2]), Math.ceil(f[i + 3]));
          ctx.clip();
          clipped = true;
          i += 4;
          break;
        case D.clearClip:
          if (clipped) ctx.restore();
          clipped = false;
          break;
        case D.layerBegin: {  // begin painting a kept picture: id, width, height
          var layer = RR.layers.get(f[i]);
          if (!layer) {
            layer = document.createElement('canvas');
            RR.layers.set(f[i], layer);
          }
          layer.width = f[i + 1];
          layer.height = f[i + 2];
          outside.push(ctx);
          ctx = layer.getContext('2d');
          i += 3;
          break;
        }
        case D.layerEnd:  // end of the kept picture
          ctx = outside.pop();
          break;
        case D.layerPut: {  // put a kept picture down: id, x, y
          var kept = RR.layers.get(f[i]);
          if (kept) ctx.drawImage(kept, f[i + 1], f[i + 2]);
          i += 3;
          break;
        }
        case D.layerDrop:  // let a kept picture go
          RR.layers.delete(f[i]);
          i += 1;
          break;
        default:
          // Its length is unknown, so everything after it would be read out of step.
          console.error('rumblerow: unknown drawing command ' + op + ' (' + n + ' of ' + count +
                        '); the rest of this frame is not drawn');
          n = count;
          break;
      }
    }
    if (clipped) ctx.restore();
  },

  rr_canvas_measure__deps: ['$RR'],
  rr_canvas_measure: function (text, length, size, bold, out) {
    var ctx = RR.context();
    if (!ctx) {
      HEAPF32[out >> 2] = HEAPF32[(out >> 2) + 1] = 0;
      return;
    }
    RR.ready();
    var font = RR.font(size, bold);
    ctx.font = font;
    var line = RR.decoder.decode(HEAPU8.subarray(text, text + length));
    HEAPF32[out >> 2] = length > 0 ? Math.ceil(ctx.measureText(line).width) : 0;
    HEAPF32[(out >> 2) + 1] = RR.lineHeight(ctx, font);
  },

  // WebGL: one program that tints the atlas (glyphs, or its solid corner for shapes) by the vertex
  // colour. Vertices are 16 bytes: x, y (float), u, v (16-bit, 0..1), r, g, b, a (bytes); triangles
  // are 16-bit indices into them.
  $RRGL: {
    gl: null,
    atlasWidth: 0,
    atlasHeight: 0,
    atlas: null,      // a copy of the texture's alpha, for a context that comes back empty
    pen: null,        // a canvas a glyph is drawn in here before it is copied into the texture
    glyphs: null,     // its 2D context, which also measures
    currentFont: '',
    solid: 4,         // side of the opaque block in the atlas's corner
    worker: null,     // draws glyphs off the frame once its font is loaded
    workerReady: false,
    generation: 0,    // a glyph the worker drew for an atlas since cleared is dropped
    nextTicket: 1,
    asked: null,      // ticket -> the glyph the worker is drawing (a Map)
    arrived: [],      // glyphs from the worker, put into the texture by the next frame
    vertexShader: 'attribute vec2 position; attribute vec2 uv; attribute vec4 colour; uniform vec2 scale;' +
      'varying highp vec2 vUv; varying lowp vec4 vColour;' +
      'void main() { gl_Position = vec4(position * scale + vec2(-1.0, 1.0), 0.0, 1.0); vUv = uv; vColour = colour; }',
    fragmentShader: 'precision mediump float; uniform sampler2D atlas; varying highp vec2 vUv; varying lowp vec4 vColour;' +
      'void main() { gl_FragColor = vec4(vColour.rgb, vColour.a * texture2D(atlas, vUv).a); }',
    shader: function (gl, type, source) {
      var shader = gl.createShader(type);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
      return shader;
    },
    // Everything the context holds; again after a lost context comes back.
    build: function () {
      var gl = RRGL.gl;
      var program = gl.createProgram();
      gl.attachShader(program, RRGL.shader(gl, gl.VERTEX_SHADER, RRGL.vertexShader));
      gl.attachShader(program, RRGL.shader(gl, gl.FRAGMENT_SHADER, RRGL.fragmentShader));
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
      gl.useProgram(program);
      gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
      gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
      var at = function (name) { var a = gl.getAttribLocation(program, name); gl.enableVertexAttribArray(a); return a; };
      gl.vertexAttribPointer(at('position'), 2, gl.FLOAT, false, 16, 0);
      gl.vertexAttribPointer(at('uv'), 2, gl.UNSIGNED_SHORT, true, 16, 8);
      gl.vertexAttribPointer(at('colour'), 4, gl.UNSIGNED_BYTE, true, 16, 12);
      gl.uniform2f(gl.getUniformLocation(program, 'scale'), 2 / gl.canvas.width, -2 / gl.canvas.height);
      gl.uniform1i(gl.getUniformLocation(program, 'atlas'), 0);
      gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.ALPHA, RRGL.atlasWidth, RRGL.atlasHeight, 0, gl.ALPHA, gl.UNSIGNED_BYTE, null);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
      gl.viewport(0, 0, gl.canvas.width, gl.canvas.height);
    },
    fontName: function (size, bold) {
      return (bold ? 'bold ' : '') + size + 'px ' + Module.rumblerow.fontFamily;
    },
    font: function (size, bold) {
      var font = RRGL.fontName(size, bold);
      if (RRGL.currentFont !== font) RRGL.glyphs.font = RRGL.currentFont = font;
    },
    // A glyph as the worker is asked for it ({text, font, left, top, w, h}) drawn here: its alpha.
    drawHere: function (glyph) {
      if (RRGL.currentFont !== glyph.font) RRGL.glyphs.font = RRGL.currentFont = glyph.font;
      RRGL.whenFaceArrives(document.fonts, glyph);
      RRGL.glyphs.clearRect(0, 0, glyph.w, glyph.h);
      RRGL.glyphs.fillText(glyph.text, -glyph.left, -glyph.top);
      return RRGL.penAlpha(glyph.w, glyph.h);
    },
    // A glyph's alpha (w × h bytes) into the texture and the atlas's copy, its corner at (x, y).
    put: function (alpha, w, h, x, y) {
      var gl = RRGL.gl;
      if (!gl.isContextLost()) gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, gl.ALPHA, gl.UNSIGNED_BYTE, alpha);
      for (var row = 0; row < h; row++) RRGL.atlas.set(alpha.subarray(row * w, (row + 1) * w), (y + row) * RRGL.atlasWidth + x);
    },
    // A glyph of a face not loaded yet (the rest of the font, fetched on demand) is drawn with a
    // fallback; once the face is there every glyph is drawn again.
    whenFaceArrives: function (fonts, glyph) {
      if (!fonts.check || fonts.check(glyph.font, glyph.text)) return;
      fonts.load(glyph.font, glyph.text).then(RRGL.fontsChanged, function () {});
    },
    fontsChanged: function () {
      if (RRGL.fontsChangeDue) return;
      RRGL.fontsChangeDue = true;
      setTimeout(function () {
        RRGL.fontsChangeDue = false;
        Module._rr_fonts_changed();
      });
    },
    fontsChangeDue: false,
    // The pen's ink: white on clear, so the alpha is the glyph.
    penAlpha: function (w, h) {
      var rgba = RRGL.glyphs.getImageData(0, 0, w, h).data;
      var alpha = new Uint8Array(w * h);
      for (var i = 0; i < alpha.length; i++) alpha[i] = rgba[i * 4 + 3];
      return alpha;
    },
    // The worker is handed the page's fonts; until it says it has them, glyphs are drawn here. A browser
    // without workers that draw text never gets one.
    startWorker: function () {
      if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined') return;
      try {
        RRGL.worker = new Worker(Module.rumblerow.tagged('glyph-worker.js'));
      } catch (e) {
        return;
      }
      RRGL.worker.onmessage = function (e) {
        var m = e.data;
        if (m.fontsChanged) {
          RRGL.fontsChanged();
        } else if (m.ready !== undefined) {
          RRGL.workerReady = m.ready;
          Module.rumblerow.glyphsDrawnBy = m.ready ? 'worker' : 'page';
          if (!m.ready) console.warn('glyphs are drawn on the page: ' + m.why);
        } else if (m.generation === RRGL.generation && RRGL.asked.delete(m.ticket)) {
          RRGL.arrived.push(m);
          Module.rumblerow.workerGlyphs++;
        }
      };
      // What it was still drawing is drawn here, so no glyph waits for it for ever.
      RRGL.worker.onerror = function (e) {
        e.preventDefault();
        RRGL.workerReady = false;
        Module.rumblerow.glyphsDrawnBy = 'page';
        console.warn('glyphs are drawn on the page: the glyph worker failed (' + e.message + ')');
        RRGL.asked.forEach(function (glyph) {
          RRGL.arrived.push({ ticket: glyph.ticket, w: glyph.w, h: glyph.h, x: glyph.x, y: glyph.y, alpha: RRGL.drawHere(glyph) });
        });
        RRGL.asked.clear();
      };
      RRGL.worker.postMessage({ fonts: Module.rumblerow.fonts });
    },
  },

  rr_gl_start__deps: ['$RRGL'],
  rr_gl_start: function (atlasWidth, atlasHeight) {
    if (Module.rumblerow.painter !== 'webgl') return 0;
    var canvas = Module.canvas;
    var gl = canvas.getContext('webgl', { alpha: false, antialias: true, depth: false, stencil: false,
                                           premultipliedAlpha: false, preserveDrawingBuffer: false });
    if (!gl) return 0;
    RRGL.gl = gl;
    RRGL.atlasWidth = atlasWidth;
    RRGL.atlasHeight = atlasHeight;
    RRGL.atlas = new Uint8Array(atlasWidth * atlasHeight);
    RRGL.asked = new Map();
    // As big as the biggest glyph the painter draws (256 px).
    RRGL.pen = document.createElement('canvas');
    RRGL.pen.width = RRGL.pen.height = 400;
    RRGL.glyphs = RRGL.pen.getContext('2d', { willReadFrequently: true });
    RRGL.glyphs.fillStyle = '#fff';
    RRGL.glyphs.textBaseline = 'alphabetic';
    try {
      RRGL.build();
    } catch (e) {
      console.error('WebGL could not be set up: ' + e.message);
      RRGL.gl = null;
      return 0;
    }
    // A lost context (the GPU reset, the phone short of memory) comes back with nothing in it.
    canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); }, false);
    canvas.addEventListener('webglcontextrestored', function () {
      RRGL.build();
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, RRGL.atlasWidth, RRGL.atlasHeight, gl.ALPHA, gl.UNSIGNED_BYTE, RRGL.atlas);
    }, false);
    RRGL.startWorker();
    return 1;
  },

  rr_gl_draw__deps: ['$RRGL'],
  rr_gl_draw: function (vertices, vertexCount, indices, indexCount, batches, batchCount, frameStart) {
    var gl = RRGL.gl;
    if (!Module.rumblerow.firstFrameAt) Module.rumblerow.firstFrameAt = performance.now();
    if (gl.isContextLost()) return;
    if (frameStart) {
      gl.disable(gl.SCISSOR_TEST);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
    }
    if (indexCount === 0) return;
    gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vertices, vertices + vertexCount * 16), gl.STREAM_DRAW);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, HEAPU16.subarray(indices >> 1, (indices >> 1) + indexCount), gl.STREAM_DRAW);
    var b = batches >> 2;
    var first = 0;
    var height = gl.canvas.height;
    for (var n = 0; n < batchCount; n++, b += 5) {
      var count = HEAP32[b];
      if (count === 0) continue;
      var clipW = HEAP32[b + 3];
      if (clipW < 0) {
        gl.disable(gl.SCISSOR_TEST);
      } else {
        var clipH = Math.max(0, HEAP32[b + 4]);
        gl.enable(gl.SCISSOR_TEST);
        gl.scissor(HEAP32[b + 1], height - HEAP32[b + 2] - clipH, clipW, clipH);
      }
      gl.drawElements(gl.TRIANGLES, count, gl.UNSIGNED_SHORT, first * 2);
      first += count;
    }
  },

  rr_glyph_line__deps: ['$RRGL'],
  rr_glyph_line: function (size, bold, out) {
    RRGL.font(size, bold);
    var m = RRGL.glyphs.measureText('Hg');
    HEAPF32[out >> 2] = m.fontBoundingBoxAscent;
    HEAPF32[(out >> 2) + 1] = Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
  },

  // Advance, then the ink's box from the pen on the baseline with a pixel to spare each side.
  rr_glyph_measure__deps: ['$RRGL'],
  rr_glyph_measure: function (character, size, bold, out) {
    RRGL.font(size, bold);
    var m = RRGL.glyphs.measureText(String.fromCodePoint(character));
    var o = out >> 2;
    HEAPF32[o] = m.width;
    var inkW = m.actualBoundingBoxLeft + m.actualBoundingBoxRight;
    var inkH = m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
    if (!(inkW > 0 && inkH > 0)) {
      HEAPF32[o + 1] = HEAPF32[o + 2] = HEAPF32[o + 3] = HEAPF32[o + 4] = 0;
      return;
    }
    var left = Math.floor(-m.actualBoundingBoxLeft) - 1;
    var top = Math.floor(-m.actualBoundingBoxAscent) - 1;
    HEAPF32[o + 1] = left;
    HEAPF32[o + 2] = top;
    HEAPF32[o + 3] = Math.ceil(m.actualBoundingBoxRight) + 1 - left;
    HEAPF32[o + 4] = Math.ceil(m.actualBoundingBoxDescent) + 1 - top;
  },

  // The glyph drawn with its box's corner at (x, y) of the texture: by the worker when it is up
  // (a ticket, handed back by rr_glyph_take_arrived once it is there), else here and now (0).
  rr_glyph_draw__deps: ['$RRGL'],
  rr_glyph_draw: function (character, size, bold, left, top, w, h, x, y) {
    w = Math.min(w, RRGL.pen.width);
    h = Math.min(h, RRGL.pen.height);
    var glyph = { ticket: 0, generation: RRGL.generation, text: String.fromCodePoint(character),
                  font: RRGL.fontName(size, bold), left: left, top: top, w: w, h: h, x: x, y: y };
    if (RRGL.workerReady) {
      glyph.ticket = RRGL.nextTicket++;
      RRGL.asked.set(glyph.ticket, glyph);
      RRGL.worker.postMessage(glyph);
      return glyph.ticket;
    }
    RRGL.put(RRGL.drawHere(glyph), w, h, x, y);
    return 0;
  },

  // The worker's glyphs that came since the last call into the texture, their tickets into
  // `out` (at most `most`); how many.
  rr_glyph_take_arrived__deps: ['$RRGL'],
  rr_glyph_take_arrived: function (out, most) {
    var taken = Math.min(most, RRGL.arrived.length);
    for (var i = 0; i < taken; i++) {
      var m = RRGL.arrived[i];
      RRGL.put(m.alpha, m.w, m.h, m.x, m.y);
      HEAP32[(out >> 2) + i] = m.ticket;
    }
    RRGL.arrived.splice(0, taken);
    return taken;
  },

  rr_glyph_clear__deps: ['$RRGL'],
  rr_glyph_clear: function () {
    RRGL.generation++;
    RRGL.asked.clear();
    RRGL.arrived.length = 0;
    RRGL.atlas.fill(0);
    // A texture made again with no data is clear: only the solid block is put in.
    var gl = RRGL.gl;
    if (!gl.isContextLost()) {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.ALPHA, RRGL.atlasWidth, RRGL.atlasHeight, 0, gl.ALPHA, gl.UNSIGNED_BYTE, null);
    }
    var solid = RRGL.solid;
    RRGL.put(new Uint8Array(solid * solid).fill(255), solid, solid, 0, 0);
  },

  rr_audio_wanted: function (lead, rate) {
    var audio = Module.rumblerow.audio;
    if (!audio || audio.state !== 'running') return -1;
    var now = audio.currentTime;
    if (!Module.rumblerow.audioEnd || Module.rumblerow.audioEnd < now) Module.rumblerow.audioEnd = now + 0.01;
    var lacking = Module.rumblerow.audioEnd < now + lead ? now + lead - Module.rumblerow.audioEnd : 0;
    return Math.floor(lacking * rate);
  },

  // To the sound worklet when it is up (a secure page; the context at the mixer's rate): through
  // the shared ring where there is one, else posted; without it, as a buffer source started where
  // the last one ends.
  rr_audio_push: function (samples, count, rate) {
    var audio = Module.rumblerow.audio;
    var worklet = Module.rumblerow.soundWorklet;
    var shared = Module.rumblerow.soundRing;
    if (worklet && shared && audio.sampleRate === rate) {
      // Into the ring after what was written, as far as the worklet has read.
      var size = shared.ring.length;
      var written = Atomics.load(shared.positions, 0);
      var free = (Atomics.load(shared.positions, 1) - written - 1 + size) % size;
      var n = Math.min(count, free);
      var first = Math.min(n, size - written);
      var from = samples >> 2;
      shared.ring.set(HEAPF32.subarray(from, from + first), written);
      shared.ring.set(HEAPF32.subarray(from + first, from + n), 0);
      Atomics.store(shared.positions, 0, (written + n) % size);
      Module.rumblerow.audioEnd += count / rate;
      return;
    }
    if (worklet && audio.sampleRate === rate) {
      var chunk = HEAPF32.slice(samples >> 2, (samples >> 2) + count);
      worklet.port.postMessage(chunk, [chunk.buffer]);
      Module.rumblerow.audioEnd += count / rate;
      return;
    }
    var buffer = audio.createBuffer(1, count, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(Module.rumblerow.audioEnd);
    Module.rumblerow.audioEnd += count / rate;
  },

  // 0 done, 1 full, 2 refused.
  $RRStorage: {
    code: function (e) {
      return e && (e.name === 'QuotaExceededError' || e.code === 22 || e.code === 1014) ? 1 : 2;
    },
  },
  rr_storage_probe__deps: ['$RRStorage'],
  // A full storage still reads: what it holds is the player's progress.
  rr_storage_probe: function () {
    var storage;
    try {
      storage = window.localStorage;
      storage.getItem('rumblerow:probe');
    } catch (e) {
      return 2;
    }
    try {
      storage.setItem('rumblerow:probe', '1');
      storage.removeItem('rumblerow:probe');
      return 0;
    } catch (e) {
      return RRStorage.code(e);
    }
  },
  rr_storage_get__deps: ['$RRStorage'],
  rr_storage_get: function (key, status) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      HEAP32[status >> 2] = 0;
      if (value === null) return 0;
      var size = lengthBytesUTF8(value) + 1;
      var out = _malloc(size);
      stringToUTF8(value, out, size);
      return out;
    } catch (e) {
      HEAP32[status >> 2] = 2;
      return 0;
    }
  },
  // The keys under |prefix| (without it), one a line.
  rr_storage_keys__deps: ['$RRStorage'],
  rr_storage_keys: function (prefix, status) {
    try {
      var start = UTF8ToString(prefix);
      var keys = [];
      for (var i = 0; i < window.localStorage.length; i++) {
        var key = window.localStorage.key(i);
        if (key !== null && key.indexOf(start) === 0) keys.push(key.substring(start.length));
      }
      var text = keys.join('\n');
      var size = lengthBytesUTF8(text) + 1;
      var out = _malloc(size);
      stringToUTF8(text, out, size);
      HEAP32[status >> 2] = 0;
      return out;
    } catch (e) {
      HEAP32[status >> 2] = 2;
      return 0;
    }
  },
  rr_storage_set__deps: ['$RRStorage'],
  rr_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      return RRStorage.code(e);
    }
  },

  // The page owns the file input; a click on it counts as the player's, as the game runs this
  // in the frame of their press.
  rr_pick_street_files: function () {
    if (Module.rumblerow.pickStreetFiles) Module.rumblerow.pickStreetFiles();
  },

  rr_notice: function (kind) {
    if (Module.rumblerow.notice) Module.rumblerow.notice(UTF8ToString(kind));
  },

  // A phone's motor where the browser lets the page use it (a touch screen, touched at least once:
  // before that the browser refuses, with a console message), and a pad's two motors where the
  // Gamepad API can drive them.
  rr_haptic_pulse: function (low, high, milliseconds) {
    try {
      var touchScreen = navigator.maxTouchPoints > 0;
      var activated = !navigator.userActivation || navigator.userActivation.hasBeenActive;
      if (navigator.vibrate && touchScreen && activated) navigator.vibrate(milliseconds);
      var pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (var i = 0; i < pads.length; i++) {
        var actuator = pads[i] && pads[i].vibrationActuator;
        if (!actuator || !actuator.playEffect) continue;
        actuator.playEffect('dual-rumble', { duration: milliseconds, strongMagnitude: low, weakMagnitude: high })
          .catch(function () {});
      }
    } catch (e) {}
  },

  rr_log: function (level, message) {
    var text = UTF8ToString(message);
    if (level === 0) console.log(text);
    else if (level === 1) console.warn(text);
    else console.error(text);
  },
});
