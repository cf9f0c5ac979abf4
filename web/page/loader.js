// Downloads the game's script, wasm and data and starts the game on them. The site keeps each
// of the three gzipped, so that any static server, one that compresses nothing included, sends
// few bytes; the browser's own DecompressionStream unpacks them. The loading line counts the
// bytes the page is handed against the sizes the server gives, the same in every engine.
//
// The first of the page's scripts: its fetches are handed what the page's preload links started,
// and the game runs on them only once page.js calls bangarottaLoader.start(), after it knows no
// newer version of the site is to take over first (which reloads the page, files unused).
'use strict';

(function() {
  // The game's script, wasm and data, as the page's preload links name them, in that order: the
  // fetches below are then always the ones the links started.
  var kFiles = Array.prototype.map.call(
      document.querySelectorAll('link[rel="preload"][as="fetch"]'),
      function(link) { return link.getAttribute('href'); });

  var loaded = kFiles.map(function() { return 0; });
  var totals = kFiles.map(function() { return null; });

  function showProgress() {
    var known = totals.every(function(total) { return total !== null; });
    if (!known || !window.Module || !Module['setStatus']) return;
    var sum = function(values) { return values.reduce(function(a, b) { return a + b; }, 0); };
    Module['setStatus']('Downloading data... (' + sum(loaded) + '/' + sum(totals) + ')');
  }

  function joined(chunks, length) {
    var bytes = new Uint8Array(length);
    var at = 0;
    chunks.forEach(function(chunk) {
      bytes.set(chunk, at);
      at += chunk.length;
    });
    return bytes;
  }

  // Some servers send a .gz file with its compression undone on the way (Content-Encoding): the
  // bytes themselves tell whether they are still gzipped.
  function unpacked(bytes) {
    if (bytes.length < 2 || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes.buffer;
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  }

  function download(index) {
    return fetch(kFiles[index]).then(function(response) {
      if (!response.ok) {
        throw new Error(response.status + ' ' + response.statusText + ': ' + response.url);
      }
      // A Content-Length counts the bytes on the wire; where the server compressed them on the
      // way, the page is handed more than that, so there is no total to show.
      var length = Number(response.headers.get('Content-Length'));
      var encoding = response.headers.get('Content-Encoding');
      totals[index] = length > 0 && (!encoding || encoding === 'identity') ? length : null;
      // Without a total there is no progress to show (the offline copy gives none): the file is
      // taken whole.
      if (totals[index] === null) {
        return response.arrayBuffer().then(function(bytes) { return new Uint8Array(bytes); });
      }
      var reader = response.body.getReader();
      var chunks = [];
      var read = function() {
        return reader.read().then(function(part) {
          if (part.done) return joined(chunks, loaded[index]);
          chunks.push(part.value);
          loaded[index] += part.value.length;
          showProgress();
          return read();
        });
      };
      return read();
    }).then(unpacked);
  }

  function run(files) {
    Module['wasmBinary'] = files[1];
    Module['getPreloadedPackage'] = function() { return files[2]; };
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([files[0]], {type: 'text/javascript'}));
    document.body.appendChild(script);
  }

  function failed(error) {
    Module['onDownloadFailed'](error.message);
  }

  var unpackable = typeof DecompressionStream === 'function';
  var files = unpackable ? Promise.all(kFiles.map(function(name, index) { return download(index); }))
                         : null;
  // A failure waits for start() too, to be said where the page shows it.
  if (files) files.catch(function() {});

  window.bangarottaLoader = {
    start: function() {
      if (!files) {
        failed(new Error('this browser cannot unpack them; it needs Chrome 80, Firefox 113, ' +
                         'Safari 16.4 or later'));
        return;
      }
      showProgress();
      files.then(run, failed);
    },
  };
})();
