// The engine: the compiled WebAssembly module and the worker that runs it.
// Cancelling ends the worker at once and starts a fresh one from the same
// compiled module, so the next calculation does not compile it again. A
// worker that fails (out of memory, say) fails whatever was asked of it and
// is replaced the same way.
import ComputeWorker from './worker?worker&inline';
import type { ComputeRequest, CoreError, Description, HeatMapPicture, ModuleFacts, Piece, Progress, Relation, Reply, Request } from './protocol';
import { LoadWasm } from './wasm';

interface Pending {
  resolve(value: unknown): void;
  reject(error: CoreError): void;
  piece?: (piece: Piece) => void;
}

export const cancelled: CoreError = { message: 'cancelled', number: -1 };

export class Engine {
  private compiled: Promise<WebAssembly.Module>;
  private worker!: Worker;
  private ready!: Promise<ModuleFacts>;
  private nextId = 1;
  private pending = new Map<number, Pending>();
  onProgress: (progress: Progress) => void = () => {};

  constructor() {
    this.compiled = LoadWasm();
    this.start();
  }

  // Resolves with what the module offers once it can compute.
  whenReady(): Promise<ModuleFacts> {
    return this.ready;
  }

  // The core's sentence saying what is wrong with the most classes as written
  // in the field `name` names; empty when nothing is.
  maxClassesProblem(written: string, name: string): Promise<string> {
    return this.ask({ type: 'maxClassesProblem', id: 0, written, name }) as Promise<string>;
  }

  // A file's text as the core decodes it; asked again of the next worker if
  // a calculation is cancelled meanwhile.
  async decodeText(bytes: Uint8Array): Promise<string> {
    for (;;) {
      try {
        return (await this.ask({ type: 'decode', id: 0, bytes })) as string;
      } catch (error) {
        if ((error as CoreError).number !== cancelled.number) throw error;
      }
    }
  }

  // Computes, handing each piece to `piece` as it comes; resolves once the last has.
  compute(request: Omit<ComputeRequest, 'type' | 'id'>, piece: (piece: Piece) => void): Promise<void> {
    return this.ask({ type: 'compute', id: 0, ...request }, piece) as Promise<void>;
  }

  heatMap(clustered: boolean): Promise<HeatMapPicture> {
    return this.ask({ type: 'heatMap', id: 0, clustered }) as Promise<HeatMapPicture>;
  }

  keptClasses(first: number, second: number, relation: Relation): Promise<Int32Array> {
    return this.ask({ type: 'kept', id: 0, first, second, relation }) as Promise<Int32Array>;
  }

  describe(phones: number[]): Promise<Description> {
    return this.ask({ type: 'describe', id: 0, phones }) as Promise<Description>;
  }

  pickedOut(values: number[]): Promise<number[]> {
    return this.ask({ type: 'pickedOut', id: 0, values }) as Promise<number[]>;
  }

  // Ends the worker, whatever it is doing, and starts another.
  cancel(): void {
    this.restart(cancelled);
  }

  private restart(reason: CoreError): void {
    this.worker.terminate();
    const pending = [...this.pending.values()];
    this.pending.clear();
    this.start();
    for (const entry of pending) entry.reject(reason);
  }

  private start(): void {
    const worker = new ComputeWorker();
    this.worker = worker;
    let readyNow: (facts: ModuleFacts) => void;
    let failed: (error: unknown) => void;
    this.ready = new Promise((resolve, reject) => {
      readyNow = resolve;
      failed = reject;
    });
    // Nobody may be waiting yet; the page hears of it through whenReady.
    this.ready.catch(() => {});
    let started = false;
    worker.onmessage = (event: MessageEvent<Reply>) => {
      if (event.data.type === 'ready') started = true;
      this.receive(event.data, readyNow);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      const message = event.message || 'the calculation stopped unexpectedly';
      if (!started) failed(message);
      else if (this.worker === worker) this.restart({ message: `The calculation stopped: ${message}`, number: 0 });
    };
    this.compiled.then((module) => worker.postMessage({ type: 'init', module } satisfies Request), failed!);
  }

  private async ask(request: Request & { id: number }, piece?: (piece: Piece) => void): Promise<unknown> {
    try {
      // A worker started meanwhile (after a cancel) must have loaded the module first.
      for (let ready = this.ready; ; ready = this.ready) {
        await ready;
        if (ready === this.ready) break;
      }
    } catch (error) {
      throw { message: String(error), number: 0 } satisfies CoreError;
    }
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, piece });
      this.worker.postMessage({ ...request, id });
    });
  }

  private receive(reply: Reply, readyNow: (facts: ModuleFacts) => void): void {
    if (reply.type === 'ready') {
      readyNow(reply.facts);
      return;
    }
    if (reply.type === 'progress') {
      this.onProgress(reply);
      return;
    }
    const entry = this.pending.get(reply.id);
    if (!entry) return;
    if (reply.type === 'piece') {
      try {
        entry.piece?.(reply.piece);
      } catch (thrown) {
        // The page could not take the piece: the computation fails, not the page.
        this.pending.delete(reply.id);
        entry.reject({ message: thrown instanceof Error ? thrown.message : String(thrown), number: 0 });
      }
      return;
    }
    this.pending.delete(reply.id);
    if (reply.type === 'error') entry.reject(reply.error);
    else entry.resolve(reply.value);
  }
}
