// The parts of a result that are read as they come: the summary, the
// symbols that can't be used and the warnings, the downloads, and the class
// report and similarity table as text.
import { byId, clearDownload, counted, el, grouped, setDownload } from './dom';
import type { CoreError, ExportRow, Finding, Result, ShownFile, UnusableSymbol, WrittenFile } from './protocol';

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
        'div',
        { class: 'scroll short', tabindex: '0', role: 'region', 'aria-label': 'Symbols that cannot be used' },
        el(
          'table',
          { class: 'problems' },
          el('caption', { class: 'visually-hidden' }, 'Symbols that cannot be used'),
          el('thead', {}, el('tr', {}, el('th', { scope: 'col' }, 'line'), el('th', { scope: 'col' }, 'column'), el('th', { scope: 'col' }, 'symbol'), el('th', { scope: 'col' }, 'reason'))),
          el('tbody', {}, ...rows),
        ),
      ),
      el('details', {}, el('summary', {}, 'As the command line reports them'), el('pre', { 'data-testid': 'unusable-lines', tabindex: '0' }, unusable.map((symbol) => UnusableLine(name, symbol)).join('\n'))),
    );
  }
  const warningBox = byId('warnings');
  warningBox.replaceChildren();
  const all = [...chartWarnings.map((finding) => `${finding.file}:${finding.line}: warning: ${finding.message}`), ...warnings.map((finding) => WarningLine(name, finding))];
  if (all.length > 0)
    warningBox.append(el('p', {}, counted(all.length, 'warning', 'warnings') + ':'), el('ul', {}, ...all.map((line) => el('li', {}, line))));
}

export function ShowError(error: CoreError | string | null): void {
  const box = byId('error');
  box.hidden = error === null;
  box.textContent = error === null ? '' : typeof error === 'string' ? error : error.message;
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

// The list of downloads, each added the moment the worker has written it.
export class Downloads {
  private readonly list = byId('download-list');

  clear(): void {
    for (const link of this.list.querySelectorAll('a')) clearDownload(link);
    this.list.replaceChildren();
  }

  add(result: Result, file: WrittenFile): void {
    const row = result.exports.find((row) => row.id === file.row)!;
    const label = row.always ? row.what : row.contents;
    if (!file.blob) {
      this.list.append(el('li', { class: 'problem', 'data-testid': TestId(row) + '-problem' }, `${file.name} (${label}) could not be written: ${file.problem}`));
      return;
    }
    const link = el('a', { 'data-testid': TestId(row) }, file.name);
    setDownload(link, file.blob, file.name, file.url);
    this.list.append(el('li', {}, link, ` ${label} (${counted(file.size, 'byte', 'bytes')})`));
  }
}

function TablesNamed(result: Result): string {
  const bundled = (name: string) => name.replace(/^\/tarnwick\//, 'bundled ');
  return `chart ${bundled(result.featuresName)}, diacritic table ${bundled(result.diacriticsName)}`;
}

export function ShowSummary(result: Result): void {
  const summary = byId('summary');
  if (result.phones.length === 0) {
    // An inventory with no phone has nothing to compare: said so, not "0 phones".
    summary.textContent = `${result.name} has no phones: it is empty, or its list ends (NoMorePhones) before any phone. There is nothing to compare; write one phone a line and calculate again.`;
    summary.classList.add('notice');
    return;
  }
  summary.classList.remove('notice');
  let text = `${result.name}: ${counted(result.phones.length, 'phone', 'phones')}, ${counted(result.classCount, 'class', 'classes')}`;
  if (result.unusable.length > 0) text += `, ${counted(result.unusable.length, 'unusable symbol', 'unusable symbols')} skipped`;
  text += ` (${TablesNamed(result)}; ${grouped(Math.round(result.milliseconds))} ms)`;
  summary.textContent = text;
}

// The report and the table as text, their first lines; the rest is in the download.
export function ShowFiles(result: Result): void {
  const fill = (file: ShownFile, row: ExportRow) => {
    // Shown where the page has room for each by its extension ("sbs-text"), under its name ("Class report").
    const at = row.extension.slice(1);
    const what = row.what.replace(/^the /, '');
    const shown = file.head === '' ? 0 : file.head.split('\n').length;
    byId(`${at}-text`).textContent = file.blob ? file.head : `It could not be written: ${file.problem}`;
    byId(`${at}-summary`).textContent =
      `${what[0].toUpperCase() + what.slice(1)} (${counted(file.lines, 'line', 'lines')}${file.lines > shown ? `; the first ${shown} shown, download it for the rest` : ''})`;
  };
  for (const file of result.files) fill(file, result.exports.find((row) => row.id === file.row)!);
}

export function ClearFiles(): void {
  for (const id of ['sbs-text', 'stb-text']) byId(id).textContent = '';
}
