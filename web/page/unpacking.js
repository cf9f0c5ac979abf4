// Downloading one of the game's gzipped files and unpacking it as it comes, shared by the page's
// thread (loader.js, the wasm, compiled as it streams) and the unpacking worker (unpacker.js, the
// script and the data). Where the site is served, a file may come still gzipped, or with its
// compression undone on the way (a server's Content-Encoding), or unpacked already (the offline
// copy keeps it so): its first two bytes tell.

// Why one of the game's files cannot be had, for page.js to say in the page's words (texts.js):
// `key` names the text and `values` fills it in. A failure the browser itself reports (no
// network) comes as the browser's own error instead.
export class GameFilesError extends Error {
  constructor(key, values = {}) {
    super(key);
    this.key = key;
    this.values = values;
  }
}

const kGzipMagic = [0x1f, 0x8b];

function joined(first, second) {
  const bytes = new Uint8Array(first.length + second.length);
  bytes.set(first, 0);
  bytes.set(second, first.length);
  return bytes;
}

// The response to `file`, and the bytes it will send: its Content-Length counts the bytes on
// the wire, so where the server compressed them on the way, or gives no length, there is no
// total (null).
export async function fetchFile(file) {
  const response = await fetch(file);
  if (!response.ok) {
    throw new GameFilesError('serverAnswered', {status: (response.status + ' ' +
                                                         response.statusText).trim(),
                                                file: response.url});
  }
  const length = Number(response.headers.get('Content-Length'));
  const encoding = response.headers.get('Content-Encoding');
  const total = length > 0 && (!encoding || encoding === 'identity') ? length : null;
  return {response, total};
}

// The response's bytes unpacked, as a stream, as they arrive; `counted(bytes)` is told of each
// part the server sends, as it comes.
export async function unpackedStream(response, counted) {
  const reader = response.body.getReader();
  let head = new Uint8Array(0);
  while (head.length < kGzipMagic.length) {
    const part = await reader.read();
    if (part.done) break;
    counted(part.value.length);
    head = joined(head, part.value);
  }
  const packed = kGzipMagic.every((byte, at) => head[at] === byte);
  const stream = new ReadableStream({
    start(controller) {
      if (head.length > 0) controller.enqueue(head);
    },
    async pull(controller) {
      const part = await reader.read();
      if (part.done) {
        controller.close();
        return;
      }
      counted(part.value.length);
      controller.enqueue(part.value);
    },
    cancel(reason) {
      return reader.cancel(reason);
    },
  });
  return packed ? stream.pipeThrough(new DecompressionStream('gzip')) : stream;
}

// The response's bytes unpacked, whole.
export async function unpackedBytes(response, counted) {
  return new Response(await unpackedStream(response, counted)).arrayBuffer();
}
