// The behaviour suite's page: starts main, and sends run.mjs the suite's output and the driver's
// requests (WebDriver.js), in the order they come.
'use strict';

let output = '';
let sending = Promise.resolve();

function flush() {
  if (output !== '') {
    const body = output;
    output = '';
    sending = sending.then(() => fetch('/out', { method: 'POST', body }));
  }
  return sending;
}
setInterval(flush, 250);

function finish(result) {
  flush().then(() => fetch('/exit', { method: 'POST', body: String(result) }));
}

// eslint-disable-next-line no-var
var Module = {
  print: (text) => { output += text + '\n'; },
  printErr: (text) => { output += text + '\n'; },
  onAbort: (what) => finish('abort ' + what),
  // A request for input or a reading, answered once run.mjs has given it.
  drive: async (request) => {
    await flush();
    const response = await fetch('/drive', { method: 'POST', body: request });
    return response.text();
  },
  onRuntimeInitialized: () => {
    const args = ['behaviour_tests'];
    const filter = new URLSearchParams(location.search).get('filter');
    if (filter) args.push('--gtest_filter=' + filter);
    const argv = Module._malloc(4 * args.length);
    args.forEach((arg, i) => {
      const size = Module.lengthBytesUTF8(arg) + 1;
      const ptr = Module._malloc(size);
      Module.stringToUTF8(arg, ptr, size);
      Module.HEAP32[(argv >> 2) + i] = ptr;
    });
    Promise.resolve(Module.ccall('main', 'number', ['number', 'number'], [args.length, argv], { async: true }))
      .then((code) => finish(code), (error) => finish('error ' + error));
  },
};
