// The parts of a result that are read as they come: the summary, the
// symbols that can't be used and the warnings, the downloads, the feature
// values, and the class report and similarity table as text.
import { byId, counted, el, setDownload } from './dom';
import type { Engine } from './engine';
import type { CoreError, ExportRow, Finding, Result, UnusableSymbol } from './protocol';

const decoder = new TextDecoder('utf-8');

// "english.inv:3: symbol 'q' can't be used: no base segment", as the command line writes it.
function UnusableLine(name: string, symbol: UnusableSymbol): string {
  const place = symbol.line > 0 ? `${name}:${symbol.line}` : name;
  return `${place}: symbol ${symbol.quoted} can't be used: ${symbol.reason}`;
}

function WarningLine(name: string, finding: Finding): string {
  const place = finding.line > 0 ? `${name}:${finding.line}` : name;
  return `${place}: warning: ${finding.message}`;
}

export function ShowProblems(name: string, unusable: UnusableSymbol[], warnings: Finding[], chartWarnings: Finding[]): void {
  const box = byId('unusable');
  box.replaceChildren();
  if (unusable.length === 0) {
    box.append(el('p', {}, 'Every symbol could be used.'));
  } else {
    const rows = unusable.map((symbol) =>
      el(
        'tr',
        {},
        el('td', {}, String(symbol.line)),
        el('td', {}, String(symbol.column)),
        el('td', { class: 'ipa' }, symbol.symbol),
        el('td', {}, symbol.reason),
      ),
    );
    box.append(
      el('p', {}, `${counted(unusable.length, 'symbol', 'symbols')} can't be used and ${unusable.length === 1 ? 'was' : 'were'} left out:`),
      el(
        'table',
        { class: 'problems' },
        el('caption', { class: 'visually-hidden' }, 'Symbols that cannot be used'),
        el('thead', {}, el('tr', {}, el('th', { scope: 'col' }, 'line'), el('th', { scope: 'col' }, 'column'), el('th', { scope: 'col' }, 'symbol'), el('th', { scope: 'col' }, 'reason'))),
        el('tbody', {}, ...rows),
      ),
      el('details', {}, el('summary', {}, 'As the command line reports them'), el('pre', { 'data-testid': 'unusable-lines' }, unusable.map((symbol) => UnusableLine(name, symbol)).join('\n'))),
    );
  }
  const warningBox = byId('warnings');
  warningBox.replaceChildren();
  const all = [...chartWarnings.map((finding) => `${finding.file}:${finding.line}: warning: ${finding.message}`), ...warnings.map((finding) => WarningLine(name, finding))];
  if (all.length > 0)
    warningBox.append(el('p', {}, counted(all.length, 'warning', 'warnings') + ':'), el('ul', {}, ...all.map((line) => el('li', {}, line))));
}

export function ShowError(error: CoreError | null): void {
  const box = byId('error');
  box.hidden = error === null;
  box.textContent = error ? error.message : '';
}

// A test id for each file, from its row: the class report and the
// similarity table by their extensions ("download-sbs"), every other file by
// its id, with its extension's name after it unless the id ends with that
// ("download-matrix-csv", "download-pairs-csv", "download-json").
function TestId(row: ExportRow): string {
  const extension = row.extension.slice(1).replace(/\./g, '-');
  const id = row.id.replace(/_/g, '-');
  return 'download-' + (row.always ? extension : id.endsWith(extension) ? id : `${id}-${extension}`);
}

function AddDownload(result: Result, row: ExportRow, bytes: Uint8Array, label: string): void {
  const name = result.fileNames[row.id];
  const link = el('a', { 'data-testid': TestId(row) }, name);
  setDownload(link, bytes, name, row.mediaType);
  byId('download-list').append(el('li', {}, link, ` ${label} (${counted(bytes.length, 'byte', 'bytes')})`));
}

// The class report and the similarity table, which the result holds.
export function ShowDownloads(result: Result): void {
  byId('download-list').replaceChildren();
  for (const row of result.exports.filter((row) => row.always)) AddDownload(result, row, result.written[row.id], row.what);
}

// The exports, written by the worker when asked for; the heat map has its own buttons.
export async function ShowExportDownloads(result: Result, engine: Engine): Promise<void> {
  const rows = result.exports.filter((row) => !row.picture && !row.always);
  const files = await Promise.all(rows.map((row) => engine.exportFile(row.id, false)));
  rows.forEach((row, i) => AddDownload(result, row, files[i], row.contents));
}

export function ShowSummary(result: Result): void {
  let text = `${result.name}: ${counted(result.phones.length, 'phone', 'phones')}, ${counted(result.classCount, 'class', 'classes')}`;
  if (result.unusable.length > 0) text += `, ${counted(result.unusable.length, 'unusable symbol', 'unusable symbols')} skipped`;
  text += ` (chart ${result.featuresName.replace(/^\/tarnwick\//, 'bundled ')}, diacritic table ${result.diacriticsName.replace(/^\/tarnwick\//, 'bundled ')}; ${Math.round(result.milliseconds).toLocaleString('en')} ms)`;
  byId('summary').textContent = text;
}

// The report and the table as text, the first lines at once and the rest on request.
export function ShowFiles(result: Result): void {
  const limit = 400;
  const fill = (id: string, summaryId: string, what: string, bytes: Uint8Array) => {
    const text = decoder.decode(bytes);
    const lines = text.split('\r\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const pre = byId(id);
    pre.textContent = lines.slice(0, limit).join('\n');
    byId(summaryId).textContent = `${what} (${counted(lines.length, 'line', 'lines')}${lines.length > limit ? `; the first ${limit} shown, download it for the rest` : ''})`;
  };
  // Shown where the page has room for each by its extension ("sbs-text"), under its name ("Class report").
  for (const row of result.exports.filter((row) => row.always)) {
    const at = row.extension.slice(1);
    const what = row.what.replace(/^the /, '');
    fill(`${at}-text`, `${at}-summary`, what[0].toUpperCase() + what.slice(1), result.written[row.id]);
  }
}

export function ShowFeatures(result: Result): void {
  const { names, values } = result.features;
  const table = byId<HTMLTableElement>('features');
  const head = el('tr', {}, el('th', { scope: 'col' }, 'phone'), ...names.map((name) => el('th', { scope: 'col', class: 'feature' }, el('span', {}, name))));
  const rows = result.phones.map((phone, p) =>
    el(
      'tr',
      {},
      el('th', { scope: 'row', class: 'ipa' }, phone.symbol),
      ...names.map((_, f) => {
        const value = values[p * names.length + f];
        return el('td', { class: value > 0 ? 'plus' : value < 0 ? 'minus' : 'zero' }, value > 0 ? '+' : value < 0 ? '−' : '0');
      }),
    ),
  );
  table.replaceChildren(el('thead', {}, head), el('tbody', {}, ...rows));
}
