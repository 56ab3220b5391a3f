// Starts Tablorin: the rest of the page is C++ (tablorin.wasm). The module is
// fetched here so that its bytes stay at hand: the brand trailer is read
// from the very bytes that started the page.
(function () {
  'use strict';
  function notice() {
    document.getElementById('Notice').hidden = false;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    notice();
    return;
  }
  window.Module = {
    instantiateWasm: function (imports, receive) {
      fetch('tablorin.wasm')
        .then(function (response) {
          if (!response.ok) throw new Error('tablorin.wasm: ' + response.status);
          return response.arrayBuffer();
        })
        .then(function (bytes) {
          window.Module.wasmBytes = new Uint8Array(bytes);
          return WebAssembly.instantiate(bytes, imports);
        })
        .then(function (made) { receive(made.instance, made.module); }, notice);
      return {};
    },
    onAbort: notice
  };
  // The page's files kept for the next visit without a network (sw.js).
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(function () {});
  var glue = document.createElement('script');
  glue.src = 'tablorin.js';
  glue.onerror = notice;
  document.head.appendChild(glue);
}());
