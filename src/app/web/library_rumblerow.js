// The browser side of the C++ front end: drawing, text sizes, sound, storage and the log.
// The page (page/rumblerow.js) owns the canvas and the audio context and hands them over in
// Module.rumblerow before the game starts.
mergeInto(LibraryManager.library, {
  // Made on first use: the library's objects are written out as source, which keeps no instances.
  $RR: {
    layers: null,
    colours: null,
    lineHeights: null,
    decoder: null,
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
    var ctx = Module.rumblerow.context;
    RR.ready();
    if (!Module.rumblerow.firstFrameAt) Module.rumblerow.firstFrameAt = performance.now();
    var f = HEAPF32;
    var i = commands >> 2;
    var clipped = false;
    var outside = [];  // the contexts a kept picture is being painted over
    for (var n = 0; n < count; n++) {
      var op = f[i];
      var css = RR.colour(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
      i += 5;
      switch (op) {
        case 1:  // clear
          ctx.fillStyle = css;
          ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
          break;
        case 2:  // rect
          ctx.fillStyle = css;
          ctx.fillRect(f[i], f[i + 1], f[i + 2], f[i + 3]);
          i += 4;
          break;
        case 3:  // circle
          ctx.fillStyle = css;
          ctx.beginPath();
          ctx.arc(f[i], f[i + 1], f[i + 2], 0, 2 * Math.PI);
          ctx.fill();
          i += 3;
          break;
        case 4:  // line, square ends
          ctx.strokeStyle = css;
          ctx.lineWidth = f[i + 4];
          ctx.lineCap = 'butt';
          ctx.beginPath();
          ctx.moveTo(f[i], f[i + 1]);
          ctx.lineTo(f[i + 2], f[i + 3]);
          ctx.stroke();
          i += 5;
          break;
        case 5: {  // polygons: count, then each as its corner count and corners (either winding)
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
        case 6: {  // text: offset, length, x, y (top), size, bold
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
        case 7:  // clip (clips replace each other)
          if (clipped) ctx.restore();
          ctx.save();
          ctx.beginPath();
          ctx.rect(Math.floor(f[i]), Math.floor(f[i + 1]), Math.ceil(f[i + 2]), Math.ceil(f[i + 3]));
          ctx.clip();
          clipped = true;
          i += 4;
          break;
        case 8:  // clear clip
          if (clipped) ctx.restore();
          clipped = false;
          break;
        case 9: {  // begin painting a kept picture: id, width, height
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
        case 10:  // end of the kept picture
          ctx = outside.pop();
          break;
        case 11: {  // put a kept picture down: id, x, y
          var kept = RR.layers.get(f[i]);
          if (kept) ctx.drawImage(kept, f[i + 1], f[i + 2]);
          i += 3;
          break;
        }
        case 12:  // let a kept picture go
          RR.layers.delete(f[i]);
          i += 1;
          break;
      }
    }
    if (clipped) ctx.restore();
  },

  rr_canvas_measure__deps: ['$RR'],
  rr_canvas_measure: function (text, length, size, bold, out) {
    var ctx = Module.rumblerow.context;
    RR.ready();
    var font = RR.font(size, bold);
    ctx.font = font;
    var line = RR.decoder.decode(HEAPU8.subarray(text, text + length));
    HEAPF32[out >> 2] = length > 0 ? Math.ceil(ctx.measureText(line).width) : 0;
    HEAPF32[(out >> 2) + 1] = RR.lineHeight(ctx, font);
  },

  rr_audio_wanted: function (lead, rate) {
    var audio = Module.rumblerow.audio;
    if (!audio || audio.state !== 'running') return -1;
    var now = audio.currentTime;
    if (!Module.rumblerow.audioEnd || Module.rumblerow.audioEnd < now) Module.rumblerow.audioEnd = now + 0.01;
    var lacking = Module.rumblerow.audioEnd < now + lead ? now + lead - Module.rumblerow.audioEnd : 0;
    return Math.floor(lacking * rate);
  },

  rr_audio_push: function (samples, count, rate) {
    var audio = Module.rumblerow.audio;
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
  rr_storage_probe: function () {
    try {
      var probe = 'rumblerow:probe';
      window.localStorage.setItem(probe, '1');
      window.localStorage.removeItem(probe);
      return 0;
    } catch (e) {
      return 2;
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
  rr_storage_set__deps: ['$RRStorage'],
  rr_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      return RRStorage.code(e);
    }
  },

  rr_notice: function (kind) {
    if (Module.rumblerow.notice) Module.rumblerow.notice(UTF8ToString(kind));
  },

  rr_log: function (level, message) {
    var text = UTF8ToString(message);
    if (level === 0) console.log(text);
    else if (level === 1) console.warn(text);
    else console.error(text);
  },
});
