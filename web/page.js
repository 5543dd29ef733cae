// The page around the game: checks for WebGL 2, shows the loading bar, passes the screen's size and
// the few options a link may carry, unlocks sound on the first touch, then loads the game.
(function () {
  var status = document.getElementById('status');
  var fill = document.getElementById('fill');
  var loading = document.getElementById('loading');
  var message = document.getElementById('message');
  var canvas = document.getElementById('canvas');

  function show(title, text) {
    loading.style.display = 'none';
    message.innerHTML = '';
    var h = document.createElement('h1');
    h.textContent = title;
    var p = document.createElement('p');
    p.textContent = text;
    message.appendChild(h);
    message.appendChild(p);
    message.style.display = 'flex';
  }

  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    show('WebGL 2 is needed', 'Five Seals draws with WebGL 2, which this browser does not offer (or has turned off). ' +
         'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.');
    window.fiveseals = { error: 'no-webgl2' };
    return;
  }

  // The game's size in CSS pixels: the whole window. The device pixel ratio is applied by SDL
  // (a high-DPI window), so the canvas has as many pixels as the screen.
  var w = Math.max(64, Math.round(window.innerWidth)), h = Math.max(64, Math.round(window.innerHeight));
  var args = ['--size', w + 'x' + h];
  // Only numbers and one switch may come from the link: nothing from outside names files or wipes
  // progress. ?seed=N; ?frames=N stops after N frames; ?screenshot=1 draws fixed 1/60 s frames and
  // keeps the last one as a PNG in memory (/screenshot.png), as the desktop's --screenshot does.
  var query = new URLSearchParams(location.search);
  ['seed', 'frames'].forEach(function (name) {
    var value = query.get(name);
    if (value && /^[0-9]{1,18}$/.test(value)) args.push('--' + name, value);
  });
  if (query.get('screenshot') === '1') args.push('--screenshot', '/screenshot.png');

  window.fiveseals = { started: false, error: null, firstFrameMs: null };
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      // "Downloading data... (done/total)" while the data file loads
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) {
        fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
        status.textContent = 'Loading Five Seals… ' + Math.round(Number(m[2]) / 1048576 * 10) / 10 + ' MB';
      } else if (text) {
        status.textContent = text;
      }
    },
    onGameStarted: function () {
      loading.style.display = 'none';
      window.fiveseals.started = true;
      requestAnimationFrame(function () {
        window.fiveseals.firstFrameMs = performance.now();
      });
    },
    onGameEnded: function () { window.fiveseals.ended = true; },
    onNoWebGl2: function () {
      window.fiveseals.error = 'no-webgl2';
      show('WebGL 2 could not start', 'The browser offers WebGL 2 but the game could not create its drawing context.');
    },
    onAbort: function (what) {
      window.fiveseals.error = String(what);
      show('Five Seals stopped', 'Something went wrong: ' + what + '. Reload the page to continue where you were.');
    },
  };

  // Browsers start sound only from a touch or a click: the first one resumes SDL's audio context.
  function unlock() {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  });
  // No long-press menus, double-tap zoom or pull-to-refresh over the game.
  ['touchmove', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  // Ask the browser to keep the saves under storage pressure (granted or not by its own rules).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});

  var script = document.createElement('script');
  script.src = 'fiveseals.js';
  script.onerror = function () { show('Five Seals could not load', 'The game files could not be fetched.'); };
  document.body.appendChild(script);
})();
