// Work on the page done a slice at a time: each task ends after a few tens of
// milliseconds, so that the page answers (Cancel above all) while views are drawn.
const sliceMilliseconds = 25;

// Thrown out of sliced work whose calculation was given up.
export class Stopped extends Error {
  constructor() {
    super('stopped');
  }
}

// Resolves in a task of its own, after whatever input is waiting.
export function NextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

// Runs step(0) ... step(count - 1) in slices; throws Stopped once alive() is false.
export async function InSlices(count: number, step: (index: number) => void, alive: () => boolean): Promise<void> {
  let index = 0;
  while (index < count) {
    if (!alive()) throw new Stopped();
    const started = performance.now();
    while (index < count && performance.now() - started < sliceMilliseconds) step(index++);
    if (index < count) await NextTask();
  }
}

// Waits for the next task, then throws Stopped if the work was given up.
export async function Breathe(alive: () => boolean): Promise<void> {
  await NextTask();
  if (!alive()) throw new Stopped();
}
