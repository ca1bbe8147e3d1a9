// The page of tolvane-report: a treemap of the files' memory, the budgets, the baseline and
// a table of every file. Data only ever reaches the page through textContent.
(function () {
  "use strict";
  var MIN_AREA = 144;       // px², 12 x 12: smaller files join their folder's "N more files" block
  var MIN_FOLDER_W = 48;    // a smaller folder is drawn closed, as one block
  var MIN_FOLDER_H = 34;
  var HEADER = 17;          // a folder's name strip
  var ROW_H = 22;

  var raw = JSON.parse(document.getElementById("data").textContent);
  var byId = function (id) { return document.getElementById(id); };
  var el = function (tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  };

  // ---- numbers as a person reads them
  function readable(kb) {
    var units = ["KiB", "MiB", "GiB", "TiB"], a = kb, u = 0;
    if (Math.abs(kb * 1024) < 1023.5) return Math.round(kb * 1024) + " B";
    while (Math.abs(a) >= 1023.95 && u + 1 < units.length) { a /= 1024; u++; }
    return a.toFixed(1) + " " + units[u];
  }
  function signed(kb) { return (kb >= 0 ? "+" : "-") + readable(Math.abs(kb)); }
  function bytes(n) { return n < 1024 ? n + " B" : readable(n / 1024); }
  function plural(n, word) { return n + " " + word + (n === 1 ? "" : "s"); }

  // ---- the tree
  var folders = raw.folders.map(function (f, i) {
    return { id: i, folder: true, name: f[1], parentId: f[0], children: [], value: 0, count: 0, removedKb: 0 };
  });
  folders.forEach(function (f) {
    var parent = f.parentId >= 0 ? folders[f.parentId] : null;
    f.path = parent ? parent.path + "/" + f.name : f.name;
  });
  var root = { id: -1, folder: true, name: "All files", path: "", children: [], value: 0, count: 0, removedKb: 0,
               parent: null };
  folders.forEach(function (f) {
    f.parent = f.parentId >= 0 ? folders[f.parentId] : root;
    f.parent.children.push(f);
  });
  // A file is an array whose members the data names in "fields": F.name is the name's place.
  var F = Object.create(null);
  raw.fields.forEach(function (name, i) { F[name] = i; });
  var files = raw.files.map(function (r, i) {
    var folder = r[F.folder] >= 0 ? folders[r[F.folder]] : root;
    var file = {
      i: i, name: r[F.name], parent: folder, path: folder === root ? r[F.name] : folder.path + "/" + r[F.name],
      format: raw.formats[r[F.format]], w: r[F.width], h: r[F.height], kind: r[F.kind], shown: r[F.shown],
      kb: r.length > F.kilobytes ? r[F.kilobytes] : Number(r[F.shown]), bytes: r[F.fileBytes],
      notes: raw.notes[r[F.notes]], status: "", before: null, flags: []
    };
    file.value = file.kb;
    folder.children.push(file);
    return file;
  });
  // Largest first, ties by name, so that the same files always draw the same picture.
  function bySize(a, b) { return b.value - a.value || (a.name < b.name ? -1 : a.name > b.name ? 1 : 0); }
  // Names come from the files and the address: a Map never answers with a member of Object.
  var folderByPath = new Map();
  folders.forEach(function (f) { folderByPath.set(f.path, f); });

  // ---- budgets
  var overFolders = new Map();
  var budgets = raw.budgets.slice().sort(function (a, b) { return (b.over ? 1 : 0) - (a.over ? 1 : 0); });
  raw.budgets.forEach(function (b) {
    // The report names the folder a budget counts whole; a max-side budget marks its files.
    if (b.over && b.folder !== undefined && b.measure !== "max-side" && !overFolders.has(b.folder))
      overFolders.set(b.folder, b);
    // Each max-side check names the files it found over: the page shows those, and only those.
    (b.filesOver || []).forEach(function (i) {
      var f = files[i], side = Math.max(f.w, f.h);
      f.flags.push(budgetLabel(b) + " " + side + " px > " + b.limit + " px");
    });
  });
  // Each finding of [checks] marks its file as a max-side does.
  (raw.checks || []).forEach(function (c) { files[c[0]].flags.push(c[1]); });
  // A finding an [[allow]] accepts is a note of its file, with the reason.
  (raw.allowed || []).forEach(function (c) {
    var f = files[c[0]];
    f.notes = f.notes ? f.notes + ", " + c[1] : c[1];
  });
  files.forEach(function (f) {
    for (var p = f.parent; p && p !== root; p = p.parent) {
      if (overFolders.has(p.id)) f.inOver = "folder " + p.path + " over budget";
    }
  });
  // As the report's verdicts name a check: "max-side", or a budget file's name and measure.
  function budgetLabel(b) {
    return b.measure === "folder" ? "folder " + b.name : b.source ? b.name + " " + b.measure : b.name;
  }
  function verdictText(b, exact) {
    if (!exact) return (b.over ? (b.severity === "warning" ? "WARNING " : "OVER ") : "ok ") + b.text;
    var px = b.measure === "max-side";
    var value = px ? b.value + " px" : exact ? b.value + " KB" : readable(b.value);
    var limit = px ? b.limit + " px" : exact ? b.limit + " KB" : readable(b.limit);
    var name = b.measure === "folder" ? "folder " + b.name : b.name;
    var text = (b.over ? (b.severity === "warning" ? "WARNING " : "OVER ") : "ok ") + name + ": " +
      value + (b.over ? " > " : " \u2264 ") + limit;
    if (b.percent !== undefined) text += " (" + b.percent + "% of the baseline)";
    if (exact && b.source) text += ", set in " + b.source;
    return text;
  }

  // ---- the baseline
  var baseline = raw.baseline || null;
  var removed = [];
  var GROWTH = ["added", "grown", "shrunk", "same"];
  var GROWTH_AT = new Map(GROWTH.map(function (g, i) { return [g, i]; }));
  if (baseline) {
    files.forEach(function (f) { f.status = "same"; f.before = f.kb; });
    baseline.added.forEach(function (i) { files[i].status = "added"; files[i].before = null; });
    baseline.changed.forEach(function (c) {
      var f = files[c[0]];
      f.before = c[1];
      f.status = f.kb > c[1] ? "grown" : (f.kb < c[1] ? "shrunk" : "same");
    });
    removed = baseline.removed.map(function (r) {
      return { i: -1, path: r[0], name: r[0].slice(r[0].lastIndexOf("/") + 1), format: "", w: 0, h: 0, kind: -1,
               shown: "", kb: 0, bytes: 0, notes: "", status: "removed", before: r[1], flags: [] };
    });
    // A removed file counts in the change of the nearest folder still there.
    removed.forEach(function (r) { nearestFolder(r.path).removedKb += r.before; });
  }
  function nearestFolder(path) {
    for (var at = path.lastIndexOf("/"); at > 0; at = path.lastIndexOf("/", at - 1)) {
      var f = folderByPath.get(path.slice(0, at));
      if (f) return f;
    }
    return root;
  }

  // Each folder's memory, files, change, and memory by kind and by change, for its label and
  // for the blocks that stand for many files.
  function zeros(n) { var a = []; while (a.length < n) a.push(0); return a; }
  (function sum(node) {
    node.byKind = zeros(raw.kinds.length);
    node.byStatus = zeros(GROWTH.length);
    node.change = -node.removedKb;
    node.children.forEach(function (c) {
      if (c.folder) {
        sum(c);
        node.count += c.count;
        node.change += c.change;
        c.byKind.forEach(function (kb, k) { node.byKind[k] += kb; });
        c.byStatus.forEach(function (kb, s) { node.byStatus[s] += kb; });
      } else {
        node.count += 1;
        node.byKind[c.kind] += c.kb;
        if (baseline) {
          node.byStatus[GROWTH_AT.get(c.status)] += c.kb;
          node.change += c.kb - (c.before === null ? 0 : c.before);
        }
      }
      node.value += c.value;
    });
  })(root);

  // ---- header: summary, verdicts
  var total = raw.total;
  byId("summary").textContent = plural(total[0], "file") + ", " + total[2] + " KB (" + readable(total[1]) + ")" +
    (raw.unreadable.length ? ", " + raw.unreadable.length + " could not be read" : "") +
    (raw.profile !== undefined ? "; as profile " + raw.profile + " holds them" : "") +
    (baseline ? "; since " + sinceText() + ": " + readable(baseline.before) + " \u2192 " + readable(baseline.after) +
      " (" + signed(baseline.change) + ")" : "");
  function sinceText() {
    var base = baseline.base;
    if (!base) return "the baseline";
    return (base.mergeBase ? "the merge-base of " : "") + base.ref + " (" + base.commit.slice(0, 7) + ")";
  }
  var verdicts = byId("verdicts");
  budgets.forEach(function (b) {
    var li = el("li", b.over ? "over " + b.severity : "ok", verdictText(b, false));
    li.title = verdictText(b, true);
    verdicts.appendChild(li);
  });
  raw.unreadable.forEach(function (u) { verdicts.appendChild(el("li", "over", "unreadable: " + u[0] + ": " + u[1])); });

  // ---- colours and legend
  // With a comparison the page opens on the change; the kinds are one click away.
  var mode = baseline ? "growth" : "kind";
  var GROWTH_NAMES = { added: "added", grown: "grown", shrunk: "shrunk", same: "unchanged", removed: "removed" };
  function colourClass(f) { return mode === "kind" ? "k" + f.kind : "g-" + f.status; }
  function sharesOf(node) { return mode === "kind" ? node.byKind : node.byStatus; }
  function shareName(i) { return mode === "kind" ? raw.kinds[i] : GROWTH_NAMES[GROWTH[i]]; }
  function shareColour(i) { return mode === "kind" ? "var(--kind" + i + ")" : "var(--" + GROWTH[i] + ")"; }
  function addShares(into, node) {
    if (node.folder) sharesOf(node).forEach(function (kb, i) { into[i] += kb; });
    else into[mode === "kind" ? node.kind : GROWTH_AT.get(node.status)] += node.kb;
  }
  // A block that stands for many files shows what they hold: a band per kind or change, as
  // wide as its share of their memory, under a light hatch that sets it apart from a file.
  var HATCH = "repeating-linear-gradient(135deg, rgba(255,255,255,0.22) 0 2px, transparent 2px 7px)";
  function paintShares(div, shares, wide) {
    var total = 0, at = 0, bands = [];
    shares.forEach(function (kb) { total += kb; });
    if (total <= 0) return;
    shares.forEach(function (kb, i) {
      if (kb <= 0) return;
      var from = at / total * 100;
      at += kb;
      bands.push(shareColour(i) + " " + from.toFixed(3) + "% " + (at / total * 100).toFixed(3) + "%");
    });
    div.style.backgroundImage = HATCH + ", linear-gradient(" + (wide ? "to right, " : "to bottom, ") +
      bands.join(", ") + ")";
    div.classList.add("filled");
    div.shares = shares;
  }
  function changeLabel(folder) {
    if (mode !== "growth" || Math.round(Math.abs(folder.change) * 1024) === 0) return "";
    return " " + signed(folder.change);
  }
  function drawLegend() {
    var legend = byId("legend");
    legend.textContent = "";
    var add = function (cls, text) {
      var li = el("li");
      var sw = el("span", "swatch r " + cls);
      sw.style.position = "static"; sw.style.border = "0"; sw.style.padding = "0";
      li.appendChild(sw);
      li.appendChild(document.createTextNode(text));
      legend.appendChild(li);
    };
    if (mode === "kind") {
      raw.byKind.forEach(function (t, k) {
        if (t[0] > 0) add("k" + k, raw.kinds[k] + ": " + plural(t[0], "file") + ", " + readable(t[1]));
      });
    } else {
      GROWTH.forEach(function (g) {
        var n = 0, kb = 0;
        files.forEach(function (f) { if (f.status === g) { n++; kb += f.kb; } });
        add("g-" + g, GROWTH_NAMES[g] + ": " + plural(n, "file") + ", " + readable(kb));
      });
      var gone = 0;
      removed.forEach(function (r) { gone += r.before; });
      legend.appendChild(el("li", "g-text-removed", "removed: " + plural(removed.length, "file") +
        (removed.length ? ", " + readable(gone) : "")));
    }
  }

  // ---- the treemap
  var map = byId("map");
  var current = root;
  var selected = null;
  var drawnFile = new Map();   // file index -> its rectangle
  var drawnMore = new Map();   // folder id -> its "more" rectangle
  var drawnSize = "";

  function place(div, x0, y0, x1, y1) {
    div.style.left = x0 + "px"; div.style.top = y0 + "px";
    div.style.width = (x1 - x0) + "px"; div.style.height = (y1 - y0) + "px";
  }
  var THIN = 8;   // px: narrower than a selected rectangle's borders, so drawn without them
  function rect(cls, x0, y0, x1, y1, label) {
    var w = x1 - x0, h = y1 - y0;
    var d = el("div", "r " + cls + (w < THIN || h < THIN ? " thin" : ""));
    place(d, x0, y0, x1, y1);
    if (w > 28 && h > 14) {
      d.textContent = label;
      d.classList.add("named");
    }
    return d;
  }
  // A folder that holds one folder and nothing else is drawn with it under one header, "a/b/c".
  function chainOf(folder) {
    var chain = [folder];
    while (folder.children.length === 1 && folder.children[0].folder) {
      folder = folder.children[0];
      chain.push(folder);
    }
    return chain;
  }

  // Lays out the folder's children in the box and adds their rectangles to the fragment.
  function layout(folder, x0, y0, x1, y1, out) {
    var area = (x1 - x0) * (y1 - y0);
    if (folder.value <= 0 || area <= 0) return;
    var scale = area / folder.value;
    var items = [], more = null;
    var categories = sharesOf(folder).length;
    // Only what is drawn is sorted: a folder of 10,000 small files sorts none of them.
    folder.children.forEach(function (c) {
      if (c.value <= 0) return;
      if (c.value * scale >= MIN_AREA) items.push({ node: c, value: c.value });
      else {
        if (!more) more = { more: true, value: 0, count: 0, shares: zeros(categories) };
        more.value += c.value;
        more.count += c.folder ? c.count : 1;
        addShares(more.shares, c);
      }
    });
    items.sort(function (a, b) { return bySize(a.node, b.node); });
    if (more) items.push(more);
    var box = { children: items, value: folder.value };
    d3.treemapSquarify(box, x0, y0, x1, y1);
    items.forEach(function (it) {
      if (it.more) {
        var m = rect("more", it.x0, it.y0, it.x1, it.y1, plural(it.count, "more file"));
        paintShares(m, it.shares, it.x1 - it.x0 >= it.y1 - it.y0);
        m.dataset.folder = folder.id;
        m.dataset.count = it.count;
        m.title = plural(it.count, "more file") + ", " + readable(it.value);
        drawnMore.set(folder.id, m);
        out.appendChild(m);
        return;
      }
      var n = it.node;
      if (n.folder) {
        var w = it.x1 - it.x0, h = it.y1 - it.y0;
        var open = w >= MIN_FOLDER_W && h >= MIN_FOLDER_H;
        var chain = chainOf(n);
        var over = chain.some(function (c) { return overFolders.has(c.id); });
        // The chain's top folder holds what the others held, removed files included.
        var changeText = changeLabel(n);
        n = chain[chain.length - 1];
        var d = rect("folder" + (open ? "" : " closed") + (over ? " over" : ""), it.x0, it.y0, it.x1, it.y1,
                     chain.map(function (c) { return c.name; }).join("/") + changeText);
        if (!open) paintShares(d, sharesOf(n), w >= h);
        d.dataset.folder = n.id;
        d.tabIndex = 0;
        d.setAttribute("role", "button");
        d.setAttribute("aria-label", "folder " + n.path + ", " + readable(n.value) + changeText);
        out.appendChild(d);
        if (open) layout(n, it.x0 + 2, it.y0 + HEADER, it.x1 - 2, it.y1 - 2, out);
      } else {
        var f = rect("file " + colourClass(n) + (n.flags.length ? " over" : "") + (n === selected ? " selected" : ""),
                     it.x0, it.y0, it.x1, it.y1, n.name);
        f.dataset.file = n.i;
        out.appendChild(f);
        drawnFile.set(n.i, f);
      }
    });
  }

  function drawMap() {
    drawnFile = new Map(); drawnMore = new Map();
    var out = document.createDocumentFragment();
    var w = map.clientWidth, h = map.clientHeight;
    drawnSize = w + "x" + h;
    if (current.value > 0) layout(current, 0, 0, w, h, out);
    else out.appendChild(el("p", "hint", "No image files here."));
    map.textContent = "";
    map.appendChild(out);
    drawCrumbs();
  }

  function drawCrumbs() {
    var crumbs = byId("crumbs");
    crumbs.textContent = "";
    var chain = [];
    for (var n = current; n; n = n.parent) chain.unshift(n);
    chain.forEach(function (n) {
      var li = el("li");
      var b = el("button", "", n === root ? "All files" : n.name);
      b.type = "button";
      b.addEventListener("click", function () { zoom(n); });
      li.appendChild(b);
      crumbs.appendChild(li);
    });
    byId("here").textContent = readable(current.value) + " in " + plural(current.count, "file") +
      (mode === "growth" ? ", " + signed(current.change) + " since " + sinceText() : "");
  }

  // The view is kept in the URL's # part: "#" and the folder's path, each name encoded.
  function hashOf(folder) {
    return folder === root ? "" : "#" + folder.path.split("/").map(encodeURIComponent).join("/");
  }
  function folderOfHash() {
    var h = location.hash.slice(1);
    if (!h) return root;
    var path;
    try { path = h.split("/").map(decodeURIComponent).join("/"); } catch (e) { return root; }
    return folderByPath.get(path) || root;
  }
  function zoom(folder) {
    if (folder === current) return;
    var h = hashOf(folder);
    if (h === "" && location.hash) history.pushState(null, "", location.pathname + location.search);
    else if (h) location.hash = h;
    current = folder;
    drawMap();
  }
  window.addEventListener("hashchange", function () {
    var f = folderOfHash();
    if (f !== current) { current = f; drawMap(); }
  });
  window.addEventListener("popstate", function () {
    var f = folderOfHash();
    if (f !== current) { current = f; drawMap(); }
  });

  // ---- the details panel
  function showDetails(node, moreOf) {
    var panel = byId("details");
    panel.textContent = "";
    var dl = el("dl");
    var add = function (term, text, cls) {
      dl.appendChild(el("dt", "", term));
      dl.appendChild(el("dd", cls || "", text));
    };
    // Each kind's or change's part of a block's memory, as its bands show them.
    var addShareList = function (shares) {
      var total = 0;
      shares.forEach(function (kb) { total += kb; });
      shares.forEach(function (kb, i) {
        if (kb > 0) add(shareName(i), readable(kb) + " (" + Math.round(kb / total * 100) + "%)");
      });
    };
    if (moreOf) {
      panel.appendChild(el("h2", "", plural(+moreOf.dataset.count, "more file")));
      add("in", moreOf.folderPath || "");
      if (moreOf.shares) addShareList(moreOf.shares);
      panel.appendChild(dl);
      panel.appendChild(el("p", "hint", "Too small to draw here: click to zoom into the folder."));
      return;
    } else if (node.folder) {
      panel.appendChild(el("h2", "", node.path || "All files"));
      add("files", String(node.count));
      add("memory", readable(node.value));
      if (baseline) add("change", signed(node.change));
      if (overFolders.has(node.id)) add("budget", verdictText(overFolders.get(node.id), true), "over");
      addShareList(sharesOf(node));
    } else if (node.status === "removed") {
      panel.appendChild(el("h2", "", node.name));
      add("path", node.path);
      add("since", GROWTH_NAMES.removed);
      add("before", readable(node.before));
      add("change", signed(-node.before));
    } else {
      panel.appendChild(el("h2", "", node.name));
      add("path", node.path);
      add("format", node.format);
      add("size", node.w + " x " + node.h);
      add("kind", raw.kinds[node.kind]);
      add("KB", node.shown);
      add("memory", readable(node.kb));
      add("file", bytes(node.bytes));
      if (node.notes) add("notes", node.notes);
      node.flags.forEach(function (t) { add("over", t, "over"); });
      if (node.inOver) add("budget", node.inOver, "in-over");
      if (baseline) {
        add("since", GROWTH_NAMES[node.status]);
        if (node.before !== null) add("before", readable(node.before));
        if (node.status === "grown" || node.status === "shrunk") add("change", signed(node.kb - node.before));
      }
    }
    panel.appendChild(dl);
  }

  function nodeOfTarget(t) {
    if (!t || !t.dataset) return null;
    if (t.dataset.file !== undefined) return { node: files[+t.dataset.file] };
    if (t.classList.contains("more")) {
      t.folderPath = folders[+t.dataset.folder] ? folders[+t.dataset.folder].path : "";
      return { more: t, folder: t.dataset.folder >= 0 ? folders[+t.dataset.folder] : root };
    }
    if (t.dataset.folder !== undefined) return { node: folders[+t.dataset.folder] };
    return null;
  }
  map.addEventListener("mouseover", function (e) {
    var n = nodeOfTarget(e.target);
    if (n) showDetails(n.node, n.more);
  });
  map.addEventListener("click", function (e) {
    var n = nodeOfTarget(e.target);
    if (!n) return;
    if (n.more) zoom(n.folder);
    else if (n.node.folder) zoom(n.node);
    else select(n.node, "map");
  });
  map.addEventListener("dblclick", function (e) {
    var n = nodeOfTarget(e.target);
    if (n && n.node && !n.node.folder) zoom(n.node.parent);
  });
  map.addEventListener("keydown", function (e) {
    if (e.key !== "Enter") return;
    var n = nodeOfTarget(e.target);
    if (n && n.node && n.node.folder) { zoom(n.node); e.preventDefault(); focusFirstFolder(); }
  });
  map.addEventListener("focusin", function (e) {
    var n = nodeOfTarget(e.target);
    if (n && n.node) showDetails(n.node);
  });
  function focusFirstFolder() {
    var f = map.querySelector(".folder");
    if (f) f.focus();
  }
  document.addEventListener("keydown", function (e) {
    var typing = e.target && e.target.tagName === "INPUT";
    if ((e.key === "Escape" || (e.key === "Backspace" && !typing)) && current.parent) {
      if (typing && e.key === "Escape" && e.target.value) return;
      var inMap = map.contains(document.activeElement);
      zoom(current.parent);
      if (inMap) focusFirstFolder();
      e.preventDefault();
    }
  });

  // ---- choosing a file, from the map or the table
  function select(file, from) {
    Array.prototype.forEach.call(map.querySelectorAll(".r.selected"), function (r) { r.classList.remove("selected"); });
    selected = file;
    showDetails(file);
    if (file.status === "removed") {
      if (from !== "table") table.reveal(file);
      else table.draw();
      return;
    }
    if (from !== "map") {
      // Its own folder shows it if anything does.
      var inView = false;
      for (var p = file.parent; p; p = p.parent) if (p === current) inView = true;
      if (!inView || !drawnFile.has(file.i)) zoom(file.parent);
    }
    var r = drawnFile.get(file.i);
    if (r) r.classList.add("selected");
    else if (drawnMore.has(file.parent.id)) drawnMore.get(file.parent.id).classList.add("selected");
    if (from !== "table") table.reveal(file);
    else table.draw();
  }

  // ---- the table
  var table = (function () {
    var columns = [
      { key: "path", title: "Path", width: "minmax(12em, 1fr)", text: function (f) { return f.path; } },
      { key: "format", title: "Format", width: "5em", text: function (f) { return f.format; } },
      { key: "size", title: "Size", width: "8.5em", num: true, text: function (f) { return f.status === "removed" ? "" : f.w + " x " + f.h; } },
      { key: "kind", title: "Kind", width: "6.5em", text: function (f) { return f.kind >= 0 ? raw.kinds[f.kind] : ""; } },
      { key: "kb", title: "KB", width: "8.5em", num: true, text: function (f) { return f.shown; } },
      { key: "bytes", title: "File", width: "5.5em", num: true, text: function (f) { return f.status === "removed" ? "" : bytes(f.bytes); } },
      { key: "notes", title: "Notes", width: "minmax(10em, 0.7fr)", text: noteText,
        cls: function (f) { return f.flags.length ? "over" : (f.inOver ? "in-over" : ""); } }
    ];
    if (baseline) {
      columns.push(
        { key: "status", title: "Since", width: "6.5em", text: function (f) { return GROWTH_NAMES[f.status]; },
          cls: function (f) { return "g-text-" + f.status; } },
        { key: "before", title: "Before", width: "6.5em", num: true, text: function (f) { return f.before === null ? "" : readable(f.before); } },
        { key: "after", title: "After", width: "6.5em", num: true, text: function (f) { return f.status === "removed" ? "" : readable(f.kb); } },
        { key: "change", title: "Change", width: "7em", num: true, text: function (f) { var c = change(f); return c === 0 ? "" : signed(c); } });
    }
    function noteText(f) {
      return f.flags.concat(f.inOver ? [f.inOver] : [], f.notes ? [f.notes] : []).join("; ");
    }
    function change(f) { return (f.status === "removed" ? 0 : f.kb) - (f.before === null ? 0 : f.before); }
    var keys = {
      path: function (f) { return f.path; }, format: function (f) { return f.format; },
      size: function (f) { return f.w * f.h; }, kind: function (f) { return f.kind; },
      kb: function (f) { return f.kb; }, bytes: function (f) { return f.bytes; },
      notes: noteText, status: function (f) { return f.status; },
      before: function (f) { return f.before === null ? -1 : f.before; },
      after: function (f) { return f.status === "removed" ? -1 : f.kb; },
      // Largest first whichever way it went: a file removed moves the total as much as one added.
      change: function (f) { return Math.abs(change(f)); }
    };
    var all = files.concat(removed);
    var shown = all, sortKey = baseline ? "change" : "kb", ascending = false;
    var head = byId("head"), rows = byId("rows"), spacer = byId("spacer"), filter = byId("filter");
    var template = columns.map(function (c) { return c.width; }).join(" ");
    // The narrowest each column may be: a narrower window scrolls the table sideways.
    var least = columns.reduce(function (sum, c) { return sum + parseFloat(c.width.replace("minmax(", "")); }, 0) + "em";
    [head, rows].forEach(function (e) {
      e.style.setProperty("--columns", template);
      e.style.setProperty("--columns-min", least);
    });
    var buttons = {};
    columns.forEach(function (c) {
      var b = el("button", "cell" + (c.num ? " num" : ""), c.title);
      b.type = "button";
      b.dataset.key = c.key;
      b.setAttribute("role", "columnheader");
      b.addEventListener("click", function () {
        if (sortKey === c.key) ascending = !ascending;
        else { sortKey = c.key; ascending = !c.num && c.key !== "kb"; }
        sort();
      });
      buttons[c.key] = b;
      head.appendChild(b);
    });
    // The whole list is kept in the order asked for; the filter keeps that order.
    function sort() {
      var key = keys[sortKey], dir = ascending ? 1 : -1;
      all.sort(function (a, b) {
        var x = key(a), y = key(b);
        if (x < y) return -dir;
        if (x > y) return dir;
        return a.path < b.path ? -1 : (a.path > b.path ? 1 : 0);
      });
      Object.keys(buttons).forEach(function (k) {
        if (k === sortKey) buttons[k].setAttribute("aria-sort", ascending ? "ascending" : "descending");
        else buttons[k].removeAttribute("aria-sort");
      });
      applyFilter();
    }
    function applyFilter() {
      var text = filter.value.toLowerCase();
      shown = text ? all.filter(function (f) { return f.path.toLowerCase().indexOf(text) >= 0; }) : all;
      draw();
    }
    function draw() {
      spacer.style.height = (shown.length * ROW_H) + "px";
      byId("count").textContent = shown.length === all.length ? plural(all.length, "file") :
        shown.length + " of " + plural(all.length, "file");
      var first = Math.max(0, Math.floor(rows.scrollTop / ROW_H) - 5);
      var last = Math.min(shown.length, first + Math.ceil(rows.clientHeight / ROW_H) + 10);
      var out = document.createDocumentFragment();
      out.appendChild(spacer);
      for (var i = first; i < last; i++) {
        var f = shown[i];
        var row = el("div", "row" + (f === selected ? " selected" : ""));
        row.setAttribute("role", "row");
        row.tabIndex = 0;
        row.style.top = (i * ROW_H) + "px";
        row.dataset.index = i;
        columns.forEach(function (c) {
          var extra = c.cls ? c.cls(f) : "";
          var cell = el("span", "cell" + (c.num ? " num" : "") + (extra ? " " + extra : ""), c.text(f));
          if (c.key === "path" || c.key === "notes") cell.title = cell.textContent;
          row.appendChild(cell);
        });
        out.appendChild(row);
      }
      rows.textContent = "";
      rows.appendChild(out);
    }
    function choose(target) {
      var row = target.closest ? target.closest(".row") : null;
      if (!row || row.dataset.index === undefined) return;
      var f = shown[+row.dataset.index];
      if (f) select(f, "table");
    }
    rows.addEventListener("scroll", function () { requestAnimationFrame(draw); });
    rows.addEventListener("click", function (e) { choose(e.target); });
    var STEPS = new Map([["ArrowDown", 1], ["ArrowUp", -1], ["PageDown", 10], ["PageUp", -10]]);
    rows.addEventListener("keydown", function (e) {
      if (e.key === "Enter") { choose(e.target); e.preventDefault(); return; }
      var step = STEPS.get(e.key);
      var row = e.target.closest ? e.target.closest(".row") : null;
      if (!step || !row) return;
      e.preventDefault();
      var at = Math.max(0, Math.min(shown.length - 1, +row.dataset.index + step));
      var top = at * ROW_H;
      if (top < rows.scrollTop) rows.scrollTop = top;
      else if (top + ROW_H > rows.scrollTop + rows.clientHeight) rows.scrollTop = top + ROW_H - rows.clientHeight;
      select(shown[at], "table");
      var next = rows.querySelector('.row[data-index="' + at + '"]');
      if (next) next.focus();
    });
    filter.addEventListener("input", applyFilter);
    return {
      start: sort,
      draw: draw,
      reveal: function (file) {
        var at = shown.indexOf(file);
        if (at < 0) { filter.value = ""; shown = all; at = shown.indexOf(file); }
        var top = at * ROW_H;
        if (top < rows.scrollTop || top + ROW_H > rows.scrollTop + rows.clientHeight)
          rows.scrollTop = Math.max(0, top - rows.clientHeight / 2);
        draw();
      }
    };
  })();

  // ---- colour switch
  function showMode() {
    byId("mode-kind").setAttribute("aria-pressed", String(mode === "kind"));
    byId("mode-growth").setAttribute("aria-pressed", String(mode === "growth"));
    byId("removed").hidden = mode !== "growth" || removed.length === 0;
    drawLegend();
  }
  if (baseline) {
    byId("modes").hidden = false;
    if (baseline.base) byId("mode-growth").textContent = "Change since " + baseline.base.ref;
    var setMode = function (m) {
      mode = m;
      showMode();
      drawMap();
    };
    byId("mode-kind").addEventListener("click", function () { setMode("kind"); });
    byId("mode-growth").addEventListener("click", function () { setMode("growth"); });
    drawRemoved();
  }

  // ---- what --what-if and --duplicates found, in the order and the texts the report gives
  var LISTED = 500;   // rows each table draws; the report's other outputs hold them all
  function extraTable(table, titles, rows, foot) {
    var head = el("tr");
    titles.forEach(function (t) { head.appendChild(el("th", t.cls, t.text)); });
    table.appendChild(el("thead")).appendChild(head);
    var body = el("tbody");
    rows.slice(0, LISTED).forEach(function (cells) {
      var tr = el("tr");
      cells.forEach(function (cell) { tr.appendChild(cell); });
      body.appendChild(tr);
    });
    if (rows.length > LISTED) {
      var more = el("td", "hint", "and " + (rows.length - LISTED) + " more");
      more.colSpan = titles.length;
      body.appendChild(el("tr")).appendChild(more);
    }
    table.appendChild(body);
    if (foot) {
      var tr = el("tr");
      foot.forEach(function (cell) { tr.appendChild(cell); });
      table.appendChild(el("tfoot")).appendChild(tr);
    }
  }
  function pathCell(path) {
    var td = el("td", "path");
    td.title = path;
    var folder = folderByPath.get(path);
    var name = el("bdi", "", path);
    if (folder) {
      // A folder the treemap draws opens there.
      var b = el("button");
      b.type = "button";
      b.appendChild(name);
      b.addEventListener("click", function () { zoom(folder); });
      td.appendChild(b);
    } else td.appendChild(name);
    return td;
  }
  function numCell(text) { return el("td", "num", text); }
  var NUM = "num";
  if (raw.whatIf) {
    var whatIf = raw.whatIf, sum = whatIf.total;
    byId("what-if").hidden = false;
    byId("what-if-title").textContent = "What if no side were longer than " + whatIf.maxSide + " px: saving " +
      sum[2];
    extraTable(byId("what-if-table"),
      [{ text: "Folder" }, { text: "Now", cls: NUM }, { text: "Capped", cls: NUM }, { text: "Saving", cls: NUM }],
      whatIf.folders.map(function (f) { return [pathCell(f[0]), numCell(f[1]), numCell(f[2]), numCell(f[3])]; }),
      [el("td", "", "all"), numCell(sum[0]), numCell(sum[1]), numCell(sum[2])]);
  }
  if (raw.duplicates) {
    var groups = raw.duplicates;
    byId("duplicates").hidden = false;
    byId("duplicates-title").textContent = "Duplicates: " +
      (groups.length ? plural(groups.length, "group") + " of files with the same bytes" :
        "no two files have the same bytes");
    if (groups.length) {
      extraTable(byId("duplicates-table"),
        [{ text: "Copies", cls: "num copies" }, { text: "Each", cls: NUM }, { text: "Wasted", cls: NUM },
         { text: "Paths" }],
        groups.map(function (g) {
          var paths = el("td", "paths");
          g[0].forEach(function (p) {
            var line = el("div");
            line.title = p;
            line.appendChild(el("bdi", "", p));
            paths.appendChild(line);
          });
          return [el("td", "num copies", String(g[0].length)), numCell(g[1]), numCell(g[2]), paths];
        }));
    } else byId("duplicates-table").parentNode.hidden = true;
  }

  // ---- the removed files, largest first: they have no place in the treemap
  function drawRemoved() {
    var SHOWN = 200;
    var list = byId("removed-list"), gone = 0;
    removed.forEach(function (r) { gone += r.before; });
    byId("removed-title").textContent = "Removed: " + plural(removed.length, "file") + ", " + readable(gone);
    removed.slice().sort(function (a, b) { return b.before - a.before || (a.path < b.path ? -1 : 1); })
      .slice(0, SHOWN).forEach(function (r) {
        var b = el("button", "removed-file");
        b.type = "button";
        b.title = r.path;
        // The name matters most: a long path loses its start, never its end.
        var path = el("span", "path");
        path.appendChild(el("bdi", "", r.path));
        b.appendChild(path);
        b.appendChild(el("span", "num", readable(r.before)));
        b.addEventListener("click", function () { select(r, "removed"); });
        var li = el("li");
        li.appendChild(b);
        list.appendChild(li);
      });
    if (removed.length > SHOWN) list.appendChild(el("li", "hint", "and " + (removed.length - SHOWN) + " more in the table"));
  }

  // Whatever changes the treemap's box (the window, a wrapped header, a scroll bar) draws
  // it again to fill the box.
  new ResizeObserver(function () {
    if (map.clientWidth + "x" + map.clientHeight !== drawnSize) drawMap();
  }).observe(map);

  current = folderOfHash();
  showMode();
  drawMap();
  document.documentElement.classList.add("drawn");
  requestAnimationFrame(function () {
    setTimeout(function () {
      window.tolvaneDrawnAt = performance.now();
      table.start();
      document.documentElement.dataset.ready = "true";
    }, 0);
  });
})();
