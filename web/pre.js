// Runs inside the game's module, before main(): lays out the file system the
// game expects and keeps the player's files in IndexedDB.
//
//   /data/Tarvellion.dat   the data container the page downloaded
//                          (Module.dataPromise); /data is read-only, so the
//                          game keeps its own files in the user folder
//   /storage/tarvellion/   HighScore.txt: $XDG_DATA_HOME is /storage, an
//                          IndexedDB file system, read in before main() and
//                          written back after every save (Module.playerFileSaved,
//                          called by the platform)
//   /storage/config/tarvellion/
//                          tarvellion.cfg, the settings: $XDG_CONFIG_HOME is
//                          /storage/config, in the same IndexedDB (an older
//                          /storage/tarvellion/tarvellion.cfg is moved there)
//
// Module.storageSyncs counts the writes to IndexedDB that have finished,
// Module.storageFailures those of them that failed.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/storage';
  ENV['XDG_CONFIG_HOME'] = '/storage/config';
  ENV['XDG_STATE_HOME'] = '/state';
  if (Module['trace']) ENV['TARVELLION_TRACE'] = '1';

  addRunDependency('tarvellion-storage');
  FS.mkdir('/storage');
  FS.mount(IDBFS, {}, '/storage');
  FS.syncfs(true, function (error) {
    if (error) err('Tarvellion: the saved files could not be read: ' + error);
    removeRunDependency('tarvellion-storage');
  });

  addRunDependency('tarvellion-data');
  Module['dataPromise'].then(function (bytes) {
    FS.mkdir('/data');
    FS.createDataFile('/data', 'Tarvellion.dat', bytes, true, false, true);
    FS.chmod('/data', 365);  // 0555
    removeRunDependency('tarvellion-data');
  }, function (error) {
    abort('the game data could not be loaded: ' + error);
  });
});

Module['storageSyncs'] = 0;
Module['storageFailures'] = 0;
(function () {
  var syncing = false;
  var again = false;
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        err('Tarvellion: the saved files could not be stored: ' + error);
        Module['storageFailures']++;
      }
      Module['storageSyncs']++;
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module['playerFileSaved'] = function (path) {
    if (path.indexOf('/storage/') === 0) persist();
  };
})();
