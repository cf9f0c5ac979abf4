// Names the board the built page's panel talks to, for a site built for a board that is not its
// own origin: writes the address into the site's index.html (<meta name="board">), where the
// page reads it. Without one, the page talks to the origin it came from, as `./run --board`
// serves the page and the board together.
//
//   node web/name_board.mjs SITE_DIR URL
//
// The address is http or https with a host, no query, no fragment, and ends with a slash; the
// board's API is under it (URL/api/v1/).
import fs from 'node:fs';
import path from 'node:path';

export function boardAddress(text) {
  let address;
  try {
    address = new URL(text);
  } catch {
    return null;
  }
  if (!['http:', 'https:'].includes(address.protocol) || !address.host || address.search ||
      address.hash || address.username || address.password) {
    return null;
  }
  if (!address.pathname.endsWith('/')) address.pathname += '/';
  return address.href;
}

const [site, text] = process.argv.slice(2);
if (!site || text === undefined) {
  console.error('usage: node web/name_board.mjs SITE_DIR URL');
  process.exit(2);
}
const address = boardAddress(text);
if (!address) {
  console.error(`web/name_board: ${text} is not a board's address (http:// or https:// and a ` +
                'host, without a query)');
  process.exit(2);
}
const page = path.join(site, 'index.html');
const html = fs.readFileSync(page, 'utf8');
const marker = '<meta name="board" content="">';
if (!html.includes(marker)) {
  console.error(`web/name_board: ${page} has no ${marker}`);
  process.exit(1);
}
// URL's href escapes quotes and angle brackets, so it stands in an attribute as it is.
fs.writeFileSync(page, html.replace(marker, `<meta name="board" content="${address}">`));
console.log(`web/name_board: the page's board is ${address}`);
