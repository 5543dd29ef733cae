// Runs inside the game's module before main: the saves folder and its syncing to the browser's storage.
// /data is the browser's IndexedDB (IDBFS): read back before main starts, written back after the
// store commits (coalesced: at most one sync each kSyncDelayMs) and at once when the page is hidden
// or left. A write is safe once the sync that follows it has completed (docs/storage.md).
(function () {
  var kSyncDelayMs = 250;
  var timer = null, syncing = false, again = false;
  // pending: a sync is running; scheduled: one will start (the page's tests wait for neither)
  Module.saves = { syncs: 0, lastSyncMs: 0, lastError: null, pending: false, scheduled: false };

  function sync() {
    if (timer) { clearTimeout(timer); timer = null; }
    Module.saves.scheduled = false;
    if (syncing) { again = true; return; }
    syncing = true;
    Module.saves.pending = true;
    var start = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      Module.saves.lastSyncMs = performance.now() - start;
      Module.saves.lastError = err ? String(err) : null;
      if (err) console.error('fiveseals: the saves could not be written to the browser storage: ' + err);
      else Module.saves.syncs++;
      if (again) { again = false; sync(); return; }
      Module.saves.pending = false;
    });
  }
  Module.syncSaves = sync;
  Module.onStoreCommit = function () {
    if (!timer) timer = setTimeout(sync, kSyncDelayMs);
    Module.saves.scheduled = true;
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('fiveseals-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('fiveseals: the saves could not be read from the browser storage: ' + err);
      removeRunDependency('fiveseals-saves');
    });
  });

  function hidden(isHidden) {
    if (Module.calledRun && Module._fiveseals_page_hidden) Module._fiveseals_page_hidden(isHidden ? 1 : 0);
    if (isHidden) sync();
  }
  document.addEventListener('visibilitychange', function () { hidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { hidden(true); });
})();
