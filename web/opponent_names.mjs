// Writes the built site's opponents.js: each opponent's name, from the game's own tables, for
// the page's list of kept replays, whose names count the opponent (vs03) but do not name it. An
// opponent is a row of dat/csv/norma.csv, whose third field is the row of dat/csv/pitcher.csv
// that pitches, whose first field is the name. The tables are read as the game reads them
// (src/data/table_reader.cpp): two heading lines, then fields between commas and line ends, a
// '/' starting a comment to the end of its line, and only whole rows counted.
//
//   node web/opponent_names.mjs CSV_DIR SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kNormaColumns = 5;
const kNormaRows = 20;
const kNormaPitcherColumn = 2;
const kPitcherColumns = 16;
const kPitcherRows = 40;
// A pitcher row an opponent may name; the game reads any other as row 0.
const kOpponentPitcherRows = 30;
const kFieldCapacity = 63;

// The table's whole rows, each a list of its fields. A byte 255 reads as the end of the file.
export function tableRows(text, columns, most) {
  const lines = text.split('\xff')[0].split('\n');
  const fields = [];
  lines.slice(2).forEach((line, index, rest) => {
    const comment = line.indexOf('/');
    const parts = (comment < 0 ? line : line.slice(0, comment)).split(',');
    // A line's end ends a field as a comma does; a comment drops the field it is in and ends
    // its line, and the file's end drops the field it cuts.
    const ended = comment < 0 && index < rest.length - 1;
    fields.push(...(ended ? parts : parts.slice(0, -1)));
  });
  const rows = [];
  for (let at = 0; at + columns <= fields.length && rows.length < most; at += columns) {
    rows.push(fields.slice(at, at + columns).map((field) => field.slice(0, kFieldCapacity)));
  }
  return rows;
}

export function opponentNames(normaText, pitcherText) {
  const pitchers = tableRows(pitcherText, kPitcherColumns, kPitcherRows);
  return tableRows(normaText, kNormaColumns, kNormaRows).map((row) => {
    let pitcher = Number.parseInt(row[kNormaPitcherColumn], 10);
    if (!(pitcher >= 0 && pitcher < kOpponentPitcherRows)) pitcher = 0;
    return pitchers[pitcher] ? pitchers[pitcher][0].trim() : '';
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [csv, site] = process.argv.slice(2);
  if (!csv || !site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node web/opponent_names.mjs CSV_DIR SITE_DIR (with index.html)');
    process.exit(2);
  }
  const read = (name) => fs.readFileSync(path.join(csv, name), 'latin1');
  const names = opponentNames(read('norma.csv'), read('pitcher.csv'));
  fs.writeFileSync(path.join(site, 'opponents.js'),
                   '// Written by web/opponent_names.mjs from dat/csv/norma.csv and pitcher.csv: ' +
                       'each opponent\'s name,\n// in the order replays\' names count them from ' +
                       '1 (vs01 is the first).\nexport const kOpponentNames = ' +
                       JSON.stringify(names) + ';\n');
}
