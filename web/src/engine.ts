// The engine: the compiled WebAssembly module and the worker that runs it.
// Cancelling ends the worker at once and starts a fresh one from the same
// compiled module, so the next calculation does not compile it again.
import wasmDataUrl from '../tarnwick/module.wasm?url&inline';
import ComputeWorker from './worker?worker&inline';
import type { ComputeRequest, CoreError, Description, ModuleFacts, Progress, Relation, Reply, Request, Result } from './protocol';

function Base64Bytes(dataUrl: string): Uint8Array {
  const text = atob(dataUrl.slice(dataUrl.indexOf(',') + 1));
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

interface Pending {
  resolve(value: unknown): void;
  reject(error: CoreError): void;
}

export class Engine {
  private compiled: Promise<WebAssembly.Module>;
  private worker!: Worker;
  private ready!: Promise<ModuleFacts>;
  private nextId = 1;
  private pending = new Map<number, Pending>();
  onProgress: (progress: Progress) => void = () => {};

  constructor() {
    this.compiled = WebAssembly.compile(Base64Bytes(wasmDataUrl) as BufferSource);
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

  compute(request: Omit<ComputeRequest, 'type' | 'id'>): Promise<Result> {
    return this.ask({ type: 'compute', id: 0, ...request }) as Promise<Result>;
  }

  // row: an export row's id.
  exportFile(row: string, clustered: boolean): Promise<Uint8Array> {
    return this.ask({ type: 'export', id: 0, row, clustered }) as Promise<Uint8Array>;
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
    this.worker.terminate();
    const pending = [...this.pending.values()];
    this.pending.clear();
    this.start();
    for (const entry of pending) entry.reject({ message: 'cancelled', number: -1 });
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
    worker.onmessage = (event: MessageEvent<Reply>) => this.receive(event.data, readyNow);
    worker.onerror = (event) => failed(event.message);
    this.compiled.then((module) => worker.postMessage({ type: 'init', module } satisfies Request), failed!);
  }

  private async ask(request: Request & { id: number }): Promise<unknown> {
    await this.ready;
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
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
    this.pending.delete(reply.id);
    if (reply.type === 'error') entry.reject(reply.error);
    else if (reply.type === 'result') entry.resolve(reply.result);
    else entry.resolve(reply.value);
  }
}
