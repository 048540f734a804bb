// The page around the game: fits the game's 16:9 canvas into the screen, turns touches, mouse,
// keys and gamepads into the game's input, starts sound on the first touch or key, asks a phone
// for full screen in landscape, pauses when the tab is hidden, and exposes a read-only status.
'use strict';
(function () {
  // Shared with the game: rumblerow-constants.js is written by the build from its headers.
  const WIDTH = RumbleRowConstants.canvas.width;
  const HEIGHT = RumbleRowConstants.canvas.height;
  const MOUSE = RumbleRowConstants.mousePointer;
  const MIXER_RATE = RumbleRowConstants.mixerRate;  // the context runs at it, so the worklet need not resample
  const SOUND_RING = 16384;  // samples shared with the worklet: well over the game's lead
  const PHASE = RumbleRowConstants.pointerPhase;
  const canvas = document.getElementById('game');
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  const message = document.getElementById('message');
  const spanish = (navigator.language || '').toLowerCase().startsWith('es');
  const TEXTS = {
    'quit': spanish ? 'Has salido del juego: ya puedes cerrar esta pestaña.' : 'You left the game: this tab can be closed now.',
    'failed': spanish ? 'El juego no ha podido arrancar en este navegador.' : 'The game could not start in this browser.',
    'update': spanish ? 'Hay una versión nueva: toca para recargar' : 'A new version is ready — tap to reload',
  };
  // Every file of a build is asked for with the build's tag, so no cache hands over another
  // build's copy; scripts/build-web writes the tag into index.html.
  const BUILD = document.documentElement.dataset.build || 'dev';
  const tagged = (name) => `${name}?v=${BUILD}`;
  // The bundled faces: the glyphs of the game's texts, which the game waits for, and the rest of
  // each face, which the browser fetches when a text first needs one of those (scripts/build-web
  // writes the ranges).
  const MENU_GLYPHS = '@MENU_GLYPHS@';
  const FACES = [
    { weight: '400', menu: 'fonts/DejaVuSans-menu.woff2', other: 'fonts/DejaVuSans-other.woff2', otherGlyphs: '@OTHER_GLYPHS_DejaVuSans@' },
    { weight: '700', menu: 'fonts/DejaVuSans-Bold-menu.woff2', other: 'fonts/DejaVuSans-Bold-other.woff2', otherGlyphs: '@OTHER_GLYPHS_DejaVuSans-Bold@' },
  ];
  const FAMILY = 'Rumble Sans';
  const update = document.getElementById('update');
  const coarse = window.matchMedia('(pointer: coarse)');
  let started = false;

  // What the game asks the page to say: only that the player quit, for now.
  function notice(kind) {
    message.textContent = TEXTS[kind] || kind;
    message.style.display = 'block';
    canvas.style.opacity = '0.12';
  }

  // The offline copy, made once the game is up: by then the browser holds what the page fetched,
  // and the worker takes it from there rather than fetching it again. Each start also asks
  // whether a new build is out; once its worker is ready the player is offered a reload.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http')) return;
    navigator.serviceWorker.register('sw.js').then((registration) => {
      const hadController = !!navigator.serviceWorker.controller;
      const offer = () => {
        if (!registration.waiting || !hadController) return;
        update.textContent = TEXTS.update;
        update.style.display = 'block';
      };
      const follow = (worker) => worker && worker.addEventListener('statechange', offer);
      follow(registration.installing);
      registration.addEventListener('updatefound', () => follow(registration.installing));
      offer();
      return registration.update();
    }).catch((e) => console.warn('offline copy not installed: ' + e.message));
  }
  update.addEventListener('click', () => {
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (!registration || !registration.waiting) return location.reload();
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
      registration.waiting.postMessage('activate');
    });
  });

  // A player's street, picked as its JSON files (the street select's "Load a street…" opens the
  // picker). Each file goes to the game with its name, size and text; one over the game's limit
  // is not read, only named, and the game refuses it. Emptied after each pick, so the same files
  // can be picked again once they are fixed.
  const streetFiles = document.getElementById('street-files');
  const STREET_FILE_BYTES = RumbleRowConstants.streetFileBytes;
  streetFiles.addEventListener('change', () => {
    const picked = Array.from(streetFiles.files);
    streetFiles.value = '';
    if (!picked.length || !started) return;
    Promise.all(picked.map((f) => (f.size > STREET_FILE_BYTES ? Promise.resolve('') : f.text())
      .then((text) => ({ name: f.name, bytes: f.size, text: text }))))
      .then((files) => {
        const ptr = Module.allocateUTF8(JSON.stringify(files));
        Module._rr_street_files(ptr);
        Module._free(ptr);
      })
      .catch((e) => console.warn('street files: not read (' + e.message + ')'));
  });

  // Letterbox: the largest 16:9 box that fits, centred.
  function fit() {
    const w = window.innerWidth;
    const h = window.innerHeight;
    const scale = Math.min(w / WIDTH, h / HEIGHT);
    canvas.style.width = Math.floor(WIDTH * scale) + 'px';
    canvas.style.height = Math.floor(HEIGHT * scale) + 'px';
    canvas.style.left = Math.floor((w - WIDTH * scale) / 2) + 'px';
    canvas.style.top = Math.floor((h - HEIGHT * scale) / 2) + 'px';
  }

  // A point in the letterbox bars counts as the nearest edge of the picture: a thumb landing
  // beside the picture is on that side's controls.
  function toCanvas(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const clamp = (v, most) => Math.min(Math.max(v, 0), most);
    return [clamp((clientX - r.left) * WIDTH / r.width, WIDTH - 1), clamp((clientY - r.top) * HEIGHT / r.height, HEIGHT - 1)];
  }

  function pointer(id, clientX, clientY, phase) {
    if (!started) return;
    const [x, y] = toCanvas(clientX, clientY);
    Module._rr_pointer(id, x, y, phase);
  }

  // The mixer's chunks played on the audio thread, where the browser allows it (a secure page);
  // until then, or else, each chunk is a buffer source.
  function startSoundWorklet(audio) {
    if (!audio.audioWorklet || typeof AudioWorkletNode === 'undefined') return;
    audio.audioWorklet.addModule(tagged('sound-worklet.js')).then(() => {
      const node = new AudioWorkletNode(audio, 'rumblerow-sound', { numberOfInputs: 0, outputChannelCount: [1] });
      node.connect(audio.destination);
      node.port.onmessage = (e) => { Module.rumblerow.soundPlayedSeconds = e.data.played; };
      // What the buffer sources already queued plays out first.
      const start = { startAt: Module.rumblerow.audioEnd };
      if (window.crossOriginIsolated && typeof SharedArrayBuffer !== 'undefined') {
        start.ring = new Float32Array(new SharedArrayBuffer(SOUND_RING * 4));
        start.positions = new Int32Array(new SharedArrayBuffer(8));
        Module.rumblerow.soundRing = start;
      }
      node.port.postMessage(start);
      Module.rumblerow.soundWorklet = node;
    }).catch((e) => console.warn('sound plays from buffers: ' + e.message));
  }

  // Sound may only start from a gesture; a phone is also asked for full screen in landscape.
  function onGesture() {
    if (!Module.rumblerow.audio && window.AudioContext) {
      try {
        Module.rumblerow.audio = new AudioContext({ latencyHint: 'interactive', sampleRate: MIXER_RATE });
        startSoundWorklet(Module.rumblerow.audio);
      } catch (e) { /* no sound */ }
    }
    if (Module.rumblerow.audio && Module.rumblerow.audio.state === 'suspended') Module.rumblerow.audio.resume().catch(() => {});
    if (coarse.matches && !document.fullscreenElement && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
        .catch(() => { /* the browser said no: the page still fills the screen */ });
    }
  }

  // Every finger is its own pointer; ids above the mouse's. The whole screen takes touches, the
  // bars beside the picture included; the update offer is a button of its own. A touchcancel
  // cannot be cancelled (the browser complains when asked to).
  function onTouch(event, phase) {
    if (event.target === update) return;
    if (event.cancelable) event.preventDefault();
    if (phase === PHASE.down) onGesture();
    for (const t of event.changedTouches) pointer(t.identifier + 1, t.clientX, t.clientY, phase);
  }
  document.addEventListener('touchstart', (e) => onTouch(e, PHASE.down), { passive: false });
  document.addEventListener('touchmove', (e) => onTouch(e, PHASE.move), { passive: false });
  document.addEventListener('touchend', (e) => onTouch(e, PHASE.up), { passive: false });
  document.addEventListener('touchcancel', (e) => onTouch(e, PHASE.up), { passive: false });
  canvas.addEventListener('mousedown', (e) => { if (e.button === 0) { onGesture(); pointer(MOUSE, e.clientX, e.clientY, PHASE.down); } });
  window.addEventListener('mouseup', (e) => { if (e.button === 0) pointer(MOUSE, e.clientX, e.clientY, PHASE.up); });
  window.addEventListener('mousemove', (e) => pointer(MOUSE, e.clientX, e.clientY, PHASE.move));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  function key(event, down) {
    if (!started || event.repeat) return;
    if (event.code === 'F11') {
      if (down) toggleFullscreen();
      event.preventDefault();
      return;
    }
    if (down) onGesture();
    const code = event.code;
    const ptr = Module.allocateUTF8 ? Module.allocateUTF8(code) : 0;
    if (!ptr) return;
    Module._rr_key(ptr, down ? 1 : 0);
    Module._free(ptr);
    // Arrows and space would scroll the page.
    if (code.startsWith('Arrow') || code === 'Space' || code === 'Tab') event.preventDefault();
  }
  window.addEventListener('keydown', (e) => key(e, true));
  window.addEventListener('keyup', (e) => key(e, false));

  function toggleFullscreen() {
    const done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
    if (done && done.catch) done.catch(() => {});
  }

  // Gamepads: the first one with the standard layout; read once a frame before the game's, from
  // the first time the browser says a pad is there (reading none costs a phone every frame).
  const padButtons = [];
  const DEAD_ZONE = 0.25;
  let padSeen = false;
  window.addEventListener('gamepadconnected', () => { padSeen = true; });
  function pollGamepad() {
    if (started && padSeen && navigator.getGamepads) {
      const pad = Array.from(navigator.getGamepads()).find((p) => p && p.connected);
      if (pad) {
        const pressed = (i) => !!(pad.buttons[i] && pad.buttons[i].pressed);
        let h = Math.abs(pad.axes[0] || 0) > DEAD_ZONE ? pad.axes[0] : 0;
        let v = Math.abs(pad.axes[1] || 0) > DEAD_ZONE ? -pad.axes[1] : 0;  // the game's up is positive
        if (pressed(14)) h = -1;
        if (pressed(15)) h = 1;
        if (pressed(12)) v = 1;
        if (pressed(13)) v = -1;
        Module._rr_gamepad(h, v);
        pad.buttons.forEach((b, i) => {
          if (i >= 12 && i <= 15) return;  // the d-pad steers
          if (!!padButtons[i] !== b.pressed) Module._rr_gamepad_button(i, b.pressed ? 1 : 0);
          padButtons[i] = b.pressed;
        });
      }
    }
    requestAnimationFrame(pollGamepad);
  }

  // A hidden tab lets go of everything and pauses a fight; so does a phone turned to portrait.
  function letGo() {
    if (!started) return;
    Module._rr_visibility(1);
    Module._rr_visibility(0);
  }
  document.addEventListener('visibilitychange', () => {
    if (started) Module._rr_visibility(document.hidden ? 1 : 0);
  });
  window.addEventListener('resize', () => {
    fit();
    if (coarse.matches && window.innerHeight > window.innerWidth) letGo();
  });

  window.Module = {
    canvas: canvas,
    rumblerow: {
      // WebGL unless the address asks for Canvas 2D (?painter=canvas), which is also what a
      // browser without WebGL gets.
      painter: new URLSearchParams(location.search).get('painter') === 'canvas' ? 'canvas' : 'webgl',
      context: null,
      fontFamily: '"Rumble Sans", "DejaVu Sans", Verdana, sans-serif',
      // The bundled faces as the glyph worker loads them: { family, weight, unicodeRange, and
      // bytes or a url }, filled once the page has the menu's glyphs.
      fonts: [],
      tagged: tagged,
      audio: null,
      audioEnd: 0,
      soundWorklet: null,
      soundRing: null,  // { ring, positions } shared with it, on a cross-origin isolated page
      soundPlayedSeconds: 0,  // by the worklet
      firstFrameAt: 0,
      glyphsDrawnBy: 'page',  // or 'worker', once the glyph worker has its font
      workerGlyphs: 0,        // it has drawn
      notice: notice,
      pickStreetFiles: () => streetFiles.click(),
    },
    preRun: [function () {
      // Text is measured as soon as the menu is laid out: its glyphs must be there first. The page
      // keeps the bytes for the glyph worker, which would otherwise fetch them again.
      if (!window.FontFace) return;
      Module.addRunDependency('fonts');
      Promise.all(FACES.map((f) => fetch(tagged(f.menu))
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`${f.menu}: ${r.status}`))))
        .then((bytes) => {
          const face = new FontFace(FAMILY, bytes, { weight: f.weight, unicodeRange: MENU_GLYPHS });
          document.fonts.add(face);
          document.fonts.add(new FontFace(FAMILY, `url(${tagged(f.other)})`, { weight: f.weight, unicodeRange: f.otherGlyphs }));
          Module.rumblerow.fonts.push({ family: FAMILY, weight: f.weight, bytes: bytes.slice(0), unicodeRange: MENU_GLYPHS });
          Module.rumblerow.fonts.push({ family: FAMILY, weight: f.weight, url: new URL(tagged(f.other), location.href).href,
                                        unicodeRange: f.otherGlyphs });
          return face.load();
        })))
        .catch((e) => console.warn(`fonts: the bundled font did not load (${e.message}); using the browser's`))
        .finally(() => Module.removeRunDependency('fonts'));
    }],
    locateFile: (name) => tagged(name),
    onRuntimeInitialized: function () {
      started = true;
      message.style.display = 'none';
      keepOffline();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => { message.textContent = TEXTS.failed; message.style.display = 'block'; },
  };

  // 'off' until the first gesture, then 'worklet-ring', 'worklet' or 'buffers'.
  function soundState() {
    const audio = Module.rumblerow.audio;
    if (!audio || audio.state !== 'running') return 'off';
    if (!Module.rumblerow.soundWorklet) return 'buffers';
    return Module.rumblerow.soundRing ? 'worklet-ring' : 'worklet';
  }

  window.rumblerow = Object.freeze({
    status: () => (started
      ? Object.assign(JSON.parse(Module.UTF8ToString(Module._rr_status())), {
        glyphs: Module.rumblerow.glyphsDrawnBy,
        workerGlyphs: Module.rumblerow.workerGlyphs,
        sound: soundState(),
        soundPlayedSeconds: Module.rumblerow.soundPlayedSeconds,
      })
      : { scene: '', loading: true }),
    firstFrameAt: () => Module.rumblerow.firstFrameAt,
    // Each frame's work since the last call, [[all, drawing], ...] in ms: for benchmarks.
    takeFrameLog: () => (started ? JSON.parse(Module.UTF8ToString(Module._rr_frame_log())) : []),
    // Every control a finger can press now, in canvas pixels: [{name, x, y, width, height}].
    targets: () => (started ? JSON.parse(Module.UTF8ToString(Module._rr_targets())) : []),
    // Canvas pixels of a shown control by name (tests tap it), or null.
    rect: (name) => {
      if (!started) return null;
      const ptr = Module.allocateUTF8(String(name));
      const out = JSON.parse(Module.UTF8ToString(Module._rr_rect(ptr)));
      Module._free(ptr);
      return out;
    },
  });

  fit();
  requestAnimationFrame(pollGamepad);
})();
