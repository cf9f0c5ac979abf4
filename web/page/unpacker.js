// The worker that downloads and unpacks the game's script and data off the page's thread
// (loader.js starts it): told {files: [name, ...]}, it answers for each file, by its index in
// that list, {index, total} once the server has answered (total the bytes it will send, or null),
// {index, loaded} as they come, and {index, bytes} with the unpacked bytes, handed over whole;
// or {index, error: {key, values}} for a GameFilesError and {index, failure} for the browser's own.
import {fetchFile, GameFilesError, unpackedBytes} from './unpacking.js';

async function download(file, index) {
  try {
    const {response, total} = await fetchFile(file);
    self.postMessage({index, total});
    let loaded = 0;
    const bytes = await unpackedBytes(response, (count) => {
      loaded += count;
      self.postMessage({index, loaded});
    });
    self.postMessage({index, bytes}, [bytes]);
  } catch (error) {
    if (error instanceof GameFilesError) {
      self.postMessage({index, error: {key: error.key, values: error.values}});
    } else {
      self.postMessage({index, failure: String((error && error.message) || error)});
    }
  }
}

self.addEventListener('message', (event) => {
  event.data.files.forEach(download);
});
