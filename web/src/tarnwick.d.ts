// The emscripten module's factory (built into ../tarnwick/ by scripts/build-web).
declare module '*/tarnwick.mjs' {
  const createTarnwick: (options: Record<string, unknown>) => Promise<unknown>;
  export default createTarnwick;
}
