// Runs before the game's main, in the page and under node.
//  - In the page, the data folder (settings, layouts) lives in IndexedDB: it is read in before main starts,
//    and written back after every store write (Module.battleSyncData, called by the game).
//  - Under node (the build's tests), the current folder is the host's, so battle files and screenshots
//    given on the command line are read and written where they are.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof process === 'object' && typeof process.versions === 'object' && process.versions.node) {
    var cwd = process.cwd();
    FS.mkdirTree(cwd);
    FS.mount(NODEFS, { root: cwd }, cwd);
    FS.chdir(cwd);
    return;
  }
  var data = '/home/web_user/.local/share';
  FS.mkdirTree(data);
  FS.mount(IDBFS, {}, data);
  addRunDependency('battle-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('battle-sandbox: cannot read the saved data from the browser storage: ' + err);
    removeRunDependency('battle-data');
  });
});

(function () {
  var syncing = false, again = false;
  // One write at a time; writes asked for meanwhile are folded into one more.
  Module.battleSyncData = function () {
    if (typeof IDBFS === 'undefined' || typeof process === 'object' && process.versions && process.versions.node) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('battle-sandbox: cannot save the data to the browser storage: ' + err);
      if (Module.onDataSaved) Module.onDataSaved(err);
      if (again) { again = false; Module.battleSyncData(); }
    });
  };
})();
