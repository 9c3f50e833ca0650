// Framewry's page: the program (framewry.js, WebAssembly inside) on an
// xterm.js terminal of 80x25. The program reads and writes the terminal's
// bytes through `page` below (terminal/tty_io_web.cpp), and its home folder
// is kept in the browser's storage (IndexedDB). Beside the terminal: Open
// (a file from the user's disk, loaded as F8 loads one), Download (the
// design as F7 writes it), the offer of an earlier visit's unsaved work,
// F5's text area and, after F10, Start again. Nothing is fetched from the
// network: the page works from file:// as from any static host.
'use strict';
(function () {
  const HOME = '/home/web_user';
  const ROWS = 25;
  const COLS = 80;
  const DOWNLOAD_PATH = '/tmp/download.scr';

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The terminal. window.term is for the tests (and the curious): no
  // element has the id "term", which the browser would put there instead.
  const term = new Terminal({
    rows: ROWS,
    cols: COLS,
    scrollback: 0,
    cursorBlink: false,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16,
    lineHeight: 1,
    theme: { background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa' },
  });
  window.term = term;
  term.loadAddon(new ClipboardAddon.ClipboardAddon());
  term.open($('terminal'));

  // Keys the browser would act on itself while the terminal has focus (F1
  // help, F3 find, F5 reload, F6, F7, F10 menu, Alt with a key: menus,
  // history) go to the program alone. Ctrl-W, Ctrl-T and Ctrl-N never reach
  // a page; the program uses none of them.
  term.attachCustomKeyEventHandler((e) => {
    if (e.type === 'keydown' && (/^F([1-9]|1[0-2])$/.test(e.key) || (e.altKey && e.key !== 'Alt'))) e.preventDefault();
    return true;
  });

  // What the page measures of itself: when the first picture was painted,
  // and for each key the time from its bytes to the frame painted after
  // the program's answer (bench/web_bench.js reads them).
  const timing = { firstPaint: null, paints: [], keyAt: null, answered: false, written: false };
  window.framewryTiming = timing;
  term.onRender(() => {
    const now = performance.now();
    if (timing.firstPaint === null && timing.written) timing.firstPaint = now;
    if (timing.keyAt !== null && timing.answered) {
      timing.paints.push(now - timing.keyAt);
      timing.keyAt = null;
    }
  });

  // The terminal's bytes for the program, and the program's one wait.
  let program = null;
  let input = [];
  let waiter = null;
  let openName = null;
  const finishWait = (result) => {
    const w = waiter;
    waiter = null;
    clearTimeout(w.timer);
    w.resolve(result);
  };
  const fromTerminal = (bytes) => {
    for (const b of bytes) input.push(b);
    if (timing.keyAt === null) {
      timing.keyAt = performance.now();
      timing.answered = false;
    }
    if (waiter) finishWait(1);
  };
  term.onData((data) => fromTerminal(encoder.encode(data)));
  term.onBinary((data) => fromTerminal(Array.from(data, (c) => c.charCodeAt(0) & 0xff)));

  // The home folder, kept in IndexedDB: written there whenever the program
  // starts a wait after it changed a file (a save, the autosave, a removed
  // recovery file), which it does within a moment of changing it.
  let synced = '';
  let syncing = false;
  let syncAgain = false;
  const listing = (FS) =>
    FS.readdir(HOME)
      .filter((n) => n !== '.' && n !== '..')
      .map((n) => {
        const st = FS.stat(HOME + '/' + n);
        return n + ':' + st.size + ':' + st.mtime.getTime();
      })
      .join('/');
  const keep = (FS) => {
    const now = listing(FS);
    if (now === synced) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (!err) synced = now;
      if (syncAgain) {
        syncAgain = false;
        keep(FS);
      }
    });
  };

  // The page's side of the program's tty (terminal/tty_io_web.cpp) and of
  // what has no browser form (system/os_process_web.cpp, app/main_web.cpp).
  const page = {
    rows: ROWS,
    cols: COLS,
    readable: () => input.length > 0,
    read(size) {
      const got = input.slice(0, size);
      input = input.slice(got.length);
      return got;
    },
    write(bytes) {
      timing.written = true;
      if (timing.keyAt !== null) timing.answered = true;
      term.write(bytes);
    },
    // Resolves with 1 when bytes came, 2 when a file waits to be opened and
    // the program takes it now (`openWelcome`), 0 when the time ran out.
    wait(timeoutMs, openWelcome) {
      if (program) keep(program.FS);
      if (input.length > 0) return Promise.resolve(1);
      if (openWelcome && openName !== null) return Promise.resolve(2);
      return new Promise((resolve) => {
        waiter = { resolve, openWelcome, timer: timeoutMs >= 0 ? setTimeout(() => finishWait(0), timeoutMs) : 0 };
      });
    },
    takeOpen() {
      const name = openName;
      openName = null;
      return name === null ? '' : name;
    },
    editFile: (path) => editInTextArea(path),
    ended() {
      if (program) keep(program.FS);
      program = null;
      $('restart').hidden = false;
      $('restart').focus();
    },
  };

  // Asks the program to load the file `name` of the home folder, as F8
  // loads one; it takes the request when it next waits for a command key.
  const requestOpen = (name) => {
    openName = name;
    if (waiter && waiter.openWelcome) finishWait(2);
  };

  // A name from the user's disk as a name in the home folder: one part,
  // of characters every code page has.
  const homeName = (name) => {
    const safe = name.replace(/[^A-Za-z0-9._ ()+,=@#!$%&'-]/g, '_').replace(/^\.+$/, '_');
    return safe === '' ? 'screen.scr' : safe;
  };

  // Whether the home folder holds `name` with other bytes than `bytes`.
  const holdsOther = (FS, name, bytes) => {
    let old;
    try {
      old = FS.readFile(HOME + '/' + name);
    } catch (e) {
      return false;
    }
    return old.length !== bytes.length || old.some((b, i) => b !== bytes[i]);
  };

  // Open: the file copied into the home folder and loaded. A file of that
  // name already there with other contents is kept, as NAME.1 (or .2 ...).
  const openFile = async (file) => {
    if (!program || !file) return;
    const { FS } = program;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = homeName(file.name);
    if (holdsOther(FS, name, bytes)) {
      let n = 1;
      while (FS.analyzePath(`${HOME}/${name}.${n}`).exists) n++;
      FS.rename(`${HOME}/${name}`, `${HOME}/${name}.${n}`);
    }
    FS.writeFile(HOME + '/' + name, bytes);
    hideRecovery();
    requestOpen(name);
    term.focus();
  };

  // Download: the design as F7 would write it now, under its file's name.
  const download = () => {
    if (!program) return;
    const { FS } = program;
    const pathPtr = program._malloc(64);
    const namePtr = program._malloc(4096);
    program.stringToUTF8(DOWNLOAD_PATH, pathPtr, 64);
    const status = program._page_download(pathPtr, namePtr, 4096);
    const name = program.UTF8ToString(namePtr);
    program._free(pathPtr);
    program._free(namePtr);
    if (status === 0) {
      const bytes = FS.readFile(DOWNLOAD_PATH);
      FS.unlink(DOWNLOAD_PATH);
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    }
    term.focus();
  };

  // F5: the design's UTF-8 text in a text area over the terminal; OK puts
  // the text back into the file, Cancel (or Escape) leaves it as it was.
  const editInTextArea = (path) =>
    new Promise((resolve) => {
      const FS = program.FS;
      const area = $('editor-text');
      area.value = decoder.decode(FS.readFile(path));
      $('editor').hidden = false;
      area.focus();
      area.setSelectionRange(0, 0);
      area.scrollTop = 0;
      const done = (ok) => {
        if (ok) FS.writeFile(path, encoder.encode(area.value));
        $('editor').hidden = true;
        $('editor-ok').onclick = $('editor-cancel').onclick = area.onkeydown = null;
        term.focus();
        resolve(0);
      };
      $('editor-ok').onclick = () => done(true);
      $('editor-cancel').onclick = () => done(false);
      area.onkeydown = (e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          done(false);
        }
      };
    });

  // An earlier visit's unsaved work: the newest recovery file (NAME.save,
  // NAME.save.1 ...) newer than its design's file, as the terminal build
  // names one at start-up.
  const findRecovery = (FS) => {
    let best = null;
    for (const name of FS.readdir(HOME)) {
      const m = /^(.*)\.save(\.[0-9]+)?$/.exec(name);
      if (!m) continue;
      const st = FS.stat(HOME + '/' + name);
      if (!FS.isFile(st.mode)) continue;
      if (m[1] !== 'framewry') {
        try {
          if (FS.stat(HOME + '/' + m[1]).mtime >= st.mtime) continue;
        } catch (e) {
          // no design file: the recovery file is all there is of it
        }
      }
      if (!best || st.mtime > best.mtime) best = { name, mtime: st.mtime };
    }
    return best && best.name;
  };
  let recoveryName = null;
  const showRecovery = (name) => {
    recoveryName = name;
    $('recovery-name').textContent = name;
    $('recovery').hidden = false;
  };
  const hideRecovery = () => {
    recoveryName = null;
    $('recovery').hidden = true;
  };

  // Starts the program afresh: a new instance with the home folder read
  // back from the browser's storage.
  const start = () => {
    input = [];
    openName = null;
    waiter = null;
    timing.firstPaint = null;
    timing.written = false;
    $('restart').hidden = true;
    term.reset();
    term.focus();
    createFramewry({
      page,
      noExitRuntime: true,
      preRun: [
        (module) => {
          program = module;
          const { FS, ENV } = module;
          ENV.HOME = HOME;
          ENV.LANG = 'C.UTF-8';
          ENV.TERM = 'xterm-256color';
          FS.mount(FS.filesystems.IDBFS, {}, HOME);
          FS.chdir(HOME);
          module.addRunDependency('home');
          FS.syncfs(true, () => {
            synced = listing(FS);
            const found = findRecovery(FS);
            if (found) showRecovery(found);
            else hideRecovery();
            module.removeRunDependency('home');
          });
        },
      ],
    });
  };

  $('open').onclick = () => $('open-file').click();
  $('open-file').onchange = (e) => {
    openFile(e.target.files[0]);
    e.target.value = '';
  };
  $('download').onclick = download;
  $('restart').onclick = start;
  $('recover').onclick = () => {
    const name = recoveryName;
    hideRecovery();
    if (name) requestOpen(name);
    term.focus();
  };
  $('recover-discard').onclick = () => {
    if (program && recoveryName) {
      program.FS.unlink(HOME + '/' + recoveryName);
      keep(program.FS);
    }
    hideRecovery();
    term.focus();
  };
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    if (e.dataTransfer.files.length > 0) openFile(e.dataTransfer.files[0]);
  });
  // A closed tab gets what is not in the storage yet written there, when
  // the browser lets it finish.
  window.addEventListener('pagehide', () => {
    if (program) keep(program.FS);
  });
  start();
})();
