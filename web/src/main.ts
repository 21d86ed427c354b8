// The page: inputs, the calculation in the worker with its progress and
// Cancel, and every view of the result.
import './style.css';
import { ClassBrowser } from './classes';
import { byId, show } from './dom';
import { Engine } from './engine';
import { HeatMap } from './heatmap';
import { Inputs } from './inputs';
import { LookUp } from './lookup';
import { PairTable } from './pairs';
import type { CoreError, Progress, Result } from './protocol';
import { ShowDownloads, ShowError, ShowExportDownloads, ShowFeatures, ShowFiles, ShowProblems, ShowSummary } from './results';

const resultSections = ['results', 'problems', 'downloads', 'lookup', 'heatmap-section', 'classes-section', 'pairs-section', 'features-section', 'files-section'];

const engine = new Engine();
const inputs = new Inputs();
const heatMap = new HeatMap(engine);
const classes = new ClassBrowser(engine);
const pairs = new PairTable();
const lookUp = new LookUp(engine);

const calculate = byId<HTMLButtonElement>('calculate');
const cancel = byId<HTMLButtonElement>('cancel');
const progress = byId('progress');
const maxClasses = byId<HTMLInputElement>('max-classes');
const maxClassesProblem = byId('max-classes-problem');
// The field as the core's sentence names it: by its label.
const maxClassesName = `“${document.querySelector('label[for="max-classes"]')?.textContent ?? 'max-classes'}”`;
let running = false;
let ready = false;

function describeProgress(p: Progress): string {
  if (p.stage === 0) return `Searching: classes of ${p.size} feature value${p.size === 1 ? '' : 's'} done, ${p.classes.toLocaleString('en')} classes so far…`;
  const percent = p.total > 0 ? Math.floor((100 * p.done) / p.total) : 0;
  return `Writing the similarity table: ${percent}% of ${p.total.toLocaleString('en')} pairs…`;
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

engine.onProgress = (p) => {
  if (running) progress.textContent = describeProgress(p);
};
inputs.onChange = updateButtons;
maxClasses.addEventListener('input', () => ShowMaxClassesProblem(''));

async function run(): Promise<void> {
  running = true;
  updateButtons();
  ShowError(null);
  progress.textContent = 'Calculating…';
  const started = performance.now();
  let result: Result;
  try {
    // A value the core refuses is shown beside the field, never mended into another.
    const problem = await engine.maxClassesProblem(maxClasses.value, maxClassesName);
    ShowMaxClassesProblem(problem);
    if (problem) {
      running = false;
      updateButtons();
      progress.textContent = 'Not computed.';
      document.body.dataset.state = 'refused';
      maxClasses.focus();
      return;
    }
    result = await engine.compute({
      chart: inputs.chart(),
      features: inputs.features(),
      diacritics: inputs.diacritics(),
      inventory: inputs.inventory(),
      maxClasses: Number(maxClasses.value),
    });
  } catch (thrown) {
    const error = thrown as CoreError;
    running = false;
    updateButtons();
    if (error.number === -1) {
      progress.textContent = 'Cancelled: nothing was computed.';
      document.body.dataset.state = 'cancelled';
      return;
    }
    document.body.dataset.state = 'failed';
    progress.textContent = 'Not computed.';
    ShowError(error);
    for (const id of resultSections) show(id, false);
    if (error.unusable) {
      ShowProblems(inputs.inventory().name, error.unusable, error.warnings ?? [], []);
      show('problems');
    }
    return;
  }
  running = false;
  updateButtons();
  // The result first, then the views that take longer to draw.
  ShowSummary(result);
  ShowProblems(result.name, result.unusable, result.warnings, result.chartWarnings);
  ShowFiles(result);
  ShowDownloads(result);
  for (const id of resultSections) show(id);
  // For tests and measurements: the worker's time, the time until the result
  // was shown, and until every view was.
  document.body.dataset.computeMs = String(Math.round(result.milliseconds));
  document.body.dataset.shownMs = String(Math.round(performance.now() - started));
  await new Promise((resolve) => requestAnimationFrame(resolve));
  ShowFeatures(result);
  pairs.show(result);
  lookUp.show(result);
  await Promise.all([classes.show(result), heatMap.show(result), ShowExportDownloads(result, engine)]);
  const seconds = ((performance.now() - started) / 1000).toFixed(2);
  progress.textContent = `Done in ${seconds} s: ${result.phones.length} phones, ${result.classCount.toLocaleString('en')} classes.`;
  document.body.dataset.completeMs = String(Math.round(performance.now() - started));
  document.body.dataset.state = 'done';
}

calculate.addEventListener('click', () => {
  document.body.dataset.state = 'running';
  void run();
});
cancel.addEventListener('click', () => engine.cancel());

engine.whenReady().then(
  (facts) => {
    inputs.offerCharts(facts.charts, facts.defaultChart);
    maxClasses.min = String(facts.leastMaxClasses);
    maxClasses.max = String(facts.greatestMaxClasses);
    if (!maxClasses.value) maxClasses.value = String(facts.defaultMaxClasses);
    ready = true;
    progress.textContent = 'Ready.';
    document.body.dataset.state = 'ready';
    updateButtons();
  },
  (error) => {
    progress.textContent = `The calculation could not be started in this browser: ${String(error)}`;
  },
);
