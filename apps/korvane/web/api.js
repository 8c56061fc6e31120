// The workbench server's API. The server runs one generation at a time per client and refuses
// the next with 429, so every request that makes something goes through one queue here; a
// refused one is tried again shortly.

export class ApiError extends Error {
  constructor(status, error) {
    super(error && error.message ? error.message : `HTTP ${status}`);
    this.status = status;
    this.key = error && error.key ? error.key : "";
    this.log = error && Array.isArray(error.log) ? error.log : [];
  }
}

async function errorOf(response) {
  try {
    const body = await response.json();
    return new ApiError(response.status, body.error);
  } catch {
    return new ApiError(response.status, null);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let queue = Promise.resolve();

// Thrown for a queued request that was no longer wanted when its turn came.
export class Superseded extends Error {}

// Runs fetch(url, init) after the requests queued before it, unless wanted() says by then that
// it is not needed any more; answers the Response when it is ok.
export function queued(url, init = {}, wanted = () => true) {
  const run = async () => {
    if (!wanted()) throw new Superseded("superseded by a later request");
    for (let attempt = 0; ; attempt++) {
      const response = await fetch(url, init);
      if (response.status === 429 && attempt < 20) {
        await sleep(250);
        continue;
      }
      if (!response.ok) throw await errorOf(response);
      return response;
    }
  };
  const result = queue.then(run, run);
  queue = result.catch(() => {});
  return result;
}

export async function getJson(url) {
  const response = await fetch(url);
  if (!response.ok) throw await errorOf(response);
  return response.json();
}

export async function generate(settings, wanted) {
  const response = await queued("api/generate", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(settings),
  }, wanted);
  return response.json();
}

export const generationUrl = (id, what, params = {}) => {
  const query = new URLSearchParams(params).toString();
  return `api/generations/${encodeURIComponent(id)}/${what}${query ? "?" + query : ""}`;
};
