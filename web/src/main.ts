// The page: inputs, the calculation in the worker with its progress and
// Cancel, and every view of the result. A result on screen is always that of
// the inputs shown: a new calculation, Cancel or a failure removes it, and an
// input changed afterwards marks it as the earlier inputs'.
import { ThisPage } from './savepage'; // first: it keeps the page as loaded
import './style.css';
import { ClassBrowser } from './classes';
import { byId, counted, el, grouped, show } from './dom';
import { Engine } from './engine';
import { ClearGlossary, FeatureTable, ShowGlossary } from './features';
import { HeatMap } from './heatmap';
import { Inputs } from './inputs';
import { LookUp } from './lookup';
import { PairTable } from './pairs';
import type { CoreError, ModuleFacts, Piece, Progress, Result, Views } from './protocol';
import { ClearFiles, Downloads, ShowError, ShowFiles, ShowProblems, ShowSummary } from './results';
import { LinkTo, longestLink, type Shared, SharedIn } from './share';
import { Breathe, NextTask, Stopped } from './slices';

// Past this many phones the heat map waits to be asked for: its squares grow as the square of the phones.
const heatMapUpTo = 200;

const resultSections = ['results', 'problems', 'downloads', 'lookup', 'heatmap-section', 'classes-section', 'pairs-section', 'features-section', 'glossary-section', 'files-section'];

const engine = new Engine();
const inputs = new Inputs(engine);
const heatMap = new HeatMap(engine);
const classes = new ClassBrowser(engine);
const pairs = new PairTable();
const lookUp = new LookUp(engine);
const featureTable = new FeatureTable();
const downloads = new Downloads();

const calculate = byId<HTMLButtonElement>('calculate');
const cancel = byId<HTMLButtonElement>('cancel');
const progress = byId('progress');
const maxClasses = byId<HTMLInputElement>('max-classes');
const maxClassesProblem = byId('max-classes-problem');
const shareLink = byId<HTMLAnchorElement>('share-link');
// The field as the core's sentence names it: by its label.
const maxClassesName = `“${document.querySelector('label[for="max-classes"]')?.textContent ?? 'max-classes'}”`;
let facts: ModuleFacts | null = null;

// One press of Calculate, from the click until every view is drawn.
class Calculation {
  private live = true;
  private drawing: Promise<void>[] = [];
  readonly version = inputs.version;
  readonly started = performance.now();
  result: Result | null = null;
  computing = true;
  // The views and the heat map (drawn, or offered when large) still to come.
  private views = { drawn: false, heatMap: false };

  alive = (): boolean => this.live;

  stop(): void {
    this.live = false;
  }

  // A view drawn meanwhile; its failure is the calculation's, and a drawing
  // stopped by Cancel ends quietly.
  track(drawing: Promise<void>): void {
    this.drawing.push(
      drawing.catch((error) => {
        if (!(error instanceof Stopped) && this.live) Fail(this, error);
      }),
    );
  }

  // For tests and measurements: the time until every view was drawn.
  viewDrawn(which: 'drawn' | 'heatMap'): void {
    this.views[which] = true;
    if (this.views.drawn && this.views.heatMap) document.body.dataset.viewsMs = String(Math.round(performance.now() - this.started));
  }

  async drawn(): Promise<void> {
    while (this.drawing.length > 0) await Promise.all(this.drawing.splice(0));
  }
}

let current: Calculation | null = null;
let running = false;
let ready = false;

function describeProgress(p: Progress): string {
  if (p.stage === 0) return `Searching: classes of ${counted(p.size, 'feature value', 'feature values')} done, ${counted(p.classes, 'class', 'classes')} so far…`;
  const percent = p.total > 0 ? Math.floor((100 * p.done) / p.total) : 0;
  return `Writing the similarity table: ${percent}% of ${counted(p.total, 'pair', 'pairs')}…`;
}

// The core's sentence beside the field, or none.
function ShowMaxClassesProblem(problem: string): void {
  maxClassesProblem.textContent = problem;
  if (problem) maxClasses.setAttribute('aria-invalid', 'true');
  else maxClasses.removeAttribute('aria-invalid');
}

function updateButtons(): void {
  calculate.disabled = !ready || running || !inputs.hasInventory();
  cancel.disabled = !running;
}

function setState(state: string): void {
  document.body.dataset.state = state;
}

function setRunning(now: boolean, stage = ''): void {
  running = now;
  if (stage) document.body.dataset.stage = stage;
  else delete document.body.dataset.stage;
  updateButtons();
}

// Every view emptied and hidden: nothing of an earlier result stays on screen.
function ClearResults(): void {
  for (const id of resultSections) show(id, false);
  heatMap.clear();
  classes.clear();
  pairs.clear();
  lookUp.clear();
  featureTable.clear();
  downloads.clear();
  ClearFiles();
  ClearGlossary();
  byId('unusable').replaceChildren();
  byId('warnings').replaceChildren();
  byId('summary').textContent = '';
  show('stale', false);
  shareLink.removeAttribute('href');
  show('share-problem', false);
  delete document.body.dataset.stale;
}

function MarkStale(): void {
  show('stale');
  document.body.dataset.stale = 'true';
}

// The link to the inputs computed, or why there is none.
async function ShowShareLink(calculation: Calculation, shared: Shared): Promise<void> {
  let link = '';
  let problem = '';
  // After the result and its files are on screen.
  await NextTask();
  try {
    link = await LinkTo(shared, location.href);
    if (link.length > longestLink)
      problem = `These inputs are too large for a link (${grouped(link.length)} characters; a link holds at most ${grouped(longestLink)}): hand out the files instead.`;
  } catch (error) {
    problem = `No link could be made in this browser: ${(error as Error).message}`;
  }
  if (!calculation.alive()) return;
  if (problem) shareLink.removeAttribute('href');
  else shareLink.href = link;
  show('share-link', !problem);
  show('copy-link', !problem);
  byId('share-problem').textContent = problem;
  show('share-problem', problem !== '');
}

function ShowResult(calculation: Calculation, result: Result, shared: Shared): void {
  calculation.result = result;
  ShowSummary(result);
  ShowProblems(result.name, result.unusable, result.warnings, result.chartWarnings);
  ShowFiles(result);
  for (const file of result.files) downloads.add(result, file);
  for (const id of ['results', 'problems', 'downloads', 'files-section']) show(id);
  if (result.phones.length > 0) {
    heatMap.start(result, heatMapUpTo);
    show('heatmap-section');
  }
  void ShowShareLink(calculation, shared);
  // For tests and measurements: the worker's time, and the time until the result and its files were shown.
  document.body.dataset.computeMs = String(Math.round(result.milliseconds));
  document.body.dataset.shownMs = String(Math.round(performance.now() - calculation.started));
  document.body.dataset.stage = 'drawing';
  progress.textContent = 'Drawing the results… (the downloads are ready)';
  byId('results-heading').focus({ preventScroll: true });
  byId('results').scrollIntoView({ block: 'start' });
}

// The views that take longer, one after another, none holding the page for long.
async function DrawViews(calculation: Calculation, result: Result, views: Views): Promise<void> {
  if (result.phones.length === 0) {
    calculation.viewDrawn('heatMap');
    return calculation.viewDrawn('drawn');
  }
  const alive = calculation.alive;
  const glosses = facts?.glosses ?? {};
  lookUp.show(result, views, glosses);
  show('lookup');
  await Breathe(alive);
  classes.show(result, views);
  show('classes-section');
  await Breathe(alive);
  pairs.show(result, views);
  show('pairs-section');
  await Breathe(alive);
  show('features-section');
  await featureTable.show(result, views, glosses, alive);
  ShowGlossary(views.features.names, glosses);
  show('glossary-section');
  calculation.viewDrawn('drawn');
}

function Take(calculation: Calculation, piece: Piece, shared: Shared): void {
  if (!calculation.alive()) return;
  if (piece.kind === 'result') ShowResult(calculation, piece.result, shared);
  else if (piece.kind === 'views') calculation.track(DrawViews(calculation, calculation.result!, piece.views));
  else if (piece.kind === 'ratios') pairs.takeRatios(piece.ratios);
  else if (piece.kind === 'heatMap') {
    heatMap.show(piece.picture);
    calculation.viewDrawn('heatMap');
  } else if (calculation.result!.exports.find((row) => row.id === piece.file.row)?.picture) {
    heatMap.offerFile(piece.file);
    calculation.viewDrawn('heatMap');
  } else downloads.add(calculation.result!, piece.file);
}

// The calculation ends with its message; what it had shown goes.
function Fail(calculation: Calculation, thrown: unknown): void {
  calculation.stop();
  if (calculation.computing) engine.cancel();
  const error: CoreError = thrown && typeof thrown === 'object' && 'message' in thrown ? (thrown as CoreError) : { message: String(thrown), number: 0 };
  ClearResults();
  setRunning(false);
  setState('failed');
  progress.textContent = 'Not computed.';
  ShowError(error);
  if (error.unusable) {
    ShowProblems(inputs.inventory().name, error.unusable, error.warnings ?? [], []);
    show('problems');
  }
  byId('error').focus({ preventScroll: true });
  byId('error').scrollIntoView({ block: 'nearest' });
}

function Refuse(message: string, field: HTMLElement): void {
  setRunning(false);
  setState('refused');
  progress.textContent = 'Not computed.';
  if (message) ShowError(message);
  field.focus();
}

function Finish(calculation: Calculation): void {
  setRunning(false);
  const result = calculation.result!;
  const seconds = ((performance.now() - calculation.started) / 1000).toFixed(2);
  progress.textContent =
    result.phones.length === 0
      ? `Done in ${seconds} s: the inventory has no phones.`
      : `Done in ${seconds} s: ${counted(result.phones.length, 'phone', 'phones')}, ${counted(result.classCount, 'class', 'classes')}.`;
  // For tests and measurements: the time until every file was written and every view drawn.
  document.body.dataset.completeMs = String(Math.round(performance.now() - calculation.started));
  if (inputs.version !== calculation.version) MarkStale();
  setState('done');
}

async function run(): Promise<void> {
  current?.stop();
  ClearResults();
  const calculation = new Calculation();
  current = calculation;
  setRunning(true, 'computing');
  setState('running');
  ShowError(null);
  progress.textContent = 'Calculating…';
  try {
    // A value the core refuses is shown beside the field, never mended into another.
    const problem = await engine.maxClassesProblem(maxClasses.value, maxClassesName);
    ShowMaxClassesProblem(problem);
    if (problem) return Refuse('', maxClasses);
    const wrongBox = inputs.inventoryProblem();
    if (wrongBox) return Refuse(wrongBox, byId('inventory-text'));
    const shared = inputs.shared();
    await engine.compute(
      { chart: shared.chart, features: shared.features, diacritics: shared.diacritics, inventory: shared.inventory, maxClasses: Number(shared.maxClasses), heatMapUpTo, addresses: location.protocol !== 'file:' },
      (piece) => Take(calculation, piece, shared),
    );
    calculation.computing = false;
    await calculation.drawn();
    if (calculation.alive()) Finish(calculation);
  } catch (thrown) {
    calculation.computing = false;
    // Cancelled, or failed already: its end has been said.
    if (calculation.alive()) Fail(calculation, thrown);
  }
}

calculate.addEventListener('click', () => void run());

cancel.addEventListener('click', () => {
  if (!running || !current) return;
  const drawing = current.result !== null;
  current.stop();
  engine.cancel();
  ClearResults();
  setRunning(false);
  setState('cancelled');
  progress.textContent = drawing ? 'Cancelled: the results were removed.' : 'Cancelled: nothing was computed.';
});

engine.onProgress = (p) => {
  if (running && !current?.result) progress.textContent = describeProgress(p);
};
inputs.onChange = () => {
  updateButtons();
  if (!running && current?.result && current.alive() && document.body.dataset.state === 'done') MarkStale();
};
maxClasses.addEventListener('input', () => ShowMaxClassesProblem(''));

byId('copy-link').addEventListener('click', async () => {
  const note = byId('copy-note');
  try {
    await navigator.clipboard.writeText(shareLink.href);
    note.textContent = 'Copied.';
  } catch {
    note.textContent = 'This browser would not copy it: select the link and copy it yourself.';
  }
});

byId('save-page').addEventListener('click', async () => {
  const note = byId('save-page-note');
  try {
    const link = el('a', { href: URL.createObjectURL(await ThisPage()), download: 'tarnwick.html' });
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    note.textContent = 'Saved as tarnwick.html: it works offline, opened from any folder.';
  } catch (error) {
    note.textContent = `This page could not be saved: ${(error as Error).message}`;
  }
});

// The inputs a shared link carries, put in place of the example.
async function OpenLink(): Promise<void> {
  try {
    const shared = await SharedIn(location.hash);
    if (!shared) return;
    await inputs.restore(shared);
    progress.textContent = 'Opened on the inputs of a shared link: press Calculate.';
  } catch (error) {
    ShowError(`The inputs of this link could not be read: ${(error as Error).message}`);
  }
}
window.addEventListener('hashchange', () => void OpenLink());

// A page saved by the browser holds what was drawn; none of it is of inputs computed here.
ClearResults();
document.body.dataset.state = 'loading';
engine.whenReady().then(
  async (offered) => {
    facts = offered;
    inputs.offerCharts(offered.charts, offered.defaultChart);
    maxClasses.min = String(offered.leastMaxClasses);
    maxClasses.max = String(offered.greatestMaxClasses);
    if (!maxClasses.value) maxClasses.value = String(offered.defaultMaxClasses);
    progress.textContent = 'Ready.';
    await OpenLink();
    ready = true;
    setState('ready');
    updateButtons();
  },
  (error) => {
    progress.textContent = `The calculation could not be started in this browser: ${String(error)}`;
  },
);
