// The program's script ships minified with its top-level names renamed (packaging/web/): the
// script as the linker wrote it and as it ships, and every file that reaches into it from outside
// (the tests of the page, the web benchmark, the service worker, the page itself), which may read
// only what the minifier keeps: the page's elements and the browser's own names.
//   node script_names.mjs TOOLS BUILT SHIPPED ROOT
// TOOLS is the web build's build-tools/ (whose acorn reads the scripts), BUILT the linker's
// script, SHIPPED the page's folder's, ROOT the sources.

import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const [tools, built, shipped, root] = process.argv.slice(2);
if (!root) {
  console.error('usage: node script_names.mjs TOOLS BUILT SHIPPED ROOT');
  process.exit(2);
}
const { parse } = createRequire(resolve(tools, 'package.json'))('acorn');
const options = { ecmaVersion: 'latest', locations: true, allowHashBang: true };

// The names a pattern of a declaration binds.
function bound(pattern, names = []) {
  switch (pattern.type) {
    case 'Identifier': names.push(pattern.name); break;
    case 'AssignmentPattern': bound(pattern.left, names); break;
    case 'RestElement': bound(pattern.argument, names); break;
    case 'ArrayPattern': pattern.elements.forEach((e) => e && bound(e, names)); break;
    case 'ObjectPattern': pattern.properties.forEach((p) => bound(p.type === 'RestElement' ? p : p.value, names)); break;
  }
  return names;
}

// The names a script declares at its top, which are the page's globals.
function topLevelNames(source) {
  const names = new Set();
  for (const statement of parse(source, { ...options, sourceType: 'script' }).body) {
    if (statement.type === 'VariableDeclaration') statement.declarations.forEach((d) => bound(d.id).forEach((n) => names.add(n)));
    else if (/^(Function|Class)Declaration$/.test(statement.type)) names.add(statement.id.name);
  }
  return names;
}

const isFunction = (node) => /^(FunctionDeclaration|FunctionExpression|ArrowFunctionExpression)$/.test(node.type);
const GLOBAL_OBJECTS = new Set(['window', 'globalThis', 'self', 'top', 'parent', 'frames']);
// The calls of the browser drivers whose first argument a string may be, run in the page.
const RUN_IN_PAGE = new Set(['evaluate', 'evaluateHandle', 'evaluateOnNewDocument', 'waitForFunction']);

// Every global name a script reads or writes, with its line: a name no scope around it declares, a
// property of the global object (window.name, window['name']), and the same in every string that
// is a script run in a page (given to evaluate, or one that calls or reaches into something).
function globalsRead(source, sourceType, line0 = 0) {
  const found = [];
  const add = (name, node) => found.push({ name, line: line0 + node.loc.start.line });
  const program = parse(source, { ...options, sourceType });

  // A scope's names, a block's lexical ones and a function's vars and parameters.
  const lexical = (statements, names) => {
    for (const s of statements) {
      const d = s.type === 'ExportNamedDeclaration' || s.type === 'ExportDefaultDeclaration' ? s.declaration : s;
      if (!d) continue;
      if (d.type === 'VariableDeclaration' && d.kind !== 'var') d.declarations.forEach((v) => bound(v.id, names));
      else if (/^(Function|Class)Declaration$/.test(d.type) && d.id) names.push(d.id.name);
      else if (d.type === 'ImportDeclaration') d.specifiers.forEach((sp) => names.push(sp.local.name));
    }
    return names;
  };
  const vars = (node, names = []) => {
    if (!node || typeof node.type !== 'string') return names;
    if (node.type === 'VariableDeclaration' && node.kind === 'var') node.declarations.forEach((v) => bound(v.id, names));
    for (const [key, child] of Object.entries(node)) {
      if (key === 'loc' || !child || typeof child !== 'object') continue;
      for (const c of Array.isArray(child) ? child : [child]) if (c && typeof c.type === 'string' && !isFunction(c)) vars(c, names);
    }
    return names;
  };
  const scope = (parent, names) => ({ parent, names: new Set(names) });
  const declared = (s, name) => { for (; s; s = s.parent) if (s.names.has(name)) return true; return false; };

  // The static text of a string, a template or a sum of them, the rest standing in as 0; each
  // part is read once, in the whole it belongs to.
  const read = new Set();
  const text = (node) => {
    let t = null;
    if (node.type === 'Literal' && typeof node.value === 'string') t = node.value;
    else if (node.type === 'TemplateLiteral') t = node.quasis.map((q) => q.value.cooked).join(' 0 ');
    else if (node.type === 'BinaryExpression' && node.operator === '+') {
      const [l, r] = [text(node.left), text(node.right)];
      if (l !== null || r !== null) t = (l ?? ' 0 ') + (r ?? ' 0 ');
    }
    if (t !== null) read.add(node);
    return t;
  };
  const inString = (node, certain) => {
    if (read.has(node)) return;
    const code = text(node);
    if (code === null) return;
    let inner;
    try {
      inner = parse(code, { ...options, sourceType: 'script' });
    } catch (error) {
      if (certain) throw new Error(`line ${line0 + node.loc.start.line}: the script run in the page does not parse: ${error.message}`);
      return;
    }
    // A string that only names things ('load', 'text/plain') is no script.
    if (!certain && !/"type":"(CallExpression|MemberExpression|AssignmentExpression)"/.test(JSON.stringify(inner))) return;
    for (const g of globalsRead(code, 'script', line0 + node.loc.start.line - 1)) found.push(g);
  };

  // A pattern binds its names in a declaration, and writes them in an assignment.
  const pattern = (p, s, declaring) => {
    switch (p.type) {
      case 'Identifier': if (!declaring) visit(p, s); break;
      case 'AssignmentPattern': pattern(p.left, s, declaring); visit(p.right, s); break;
      case 'RestElement': pattern(p.argument, s, declaring); break;
      case 'ArrayPattern': p.elements.forEach((e) => e && pattern(e, s, declaring)); break;
      case 'ObjectPattern':
        for (const prop of p.properties) {
          if (prop.type === 'RestElement') pattern(prop, s, declaring);
          else { if (prop.computed) visit(prop.key, s); pattern(prop.value, s, declaring); }
        }
        break;
      default: visit(p, s);
    }
  };
  const children = (node, s, skip = []) => {
    for (const [key, child] of Object.entries(node)) {
      if (key === 'loc' || skip.includes(key) || !child || typeof child !== 'object') continue;
      for (const c of Array.isArray(child) ? child : [child]) if (c && typeof c.type === 'string') visit(c, s);
    }
  };
  const visit = (node, s) => {
    switch (node.type) {
      case 'Identifier':
        if (!declared(s, node.name)) add(node.name, node);
        return;
      case 'Program':
        children(node, scope(null, [...lexical(node.body, []), ...vars(node)]));
        return;
      case 'FunctionDeclaration': case 'FunctionExpression': case 'ArrowFunctionExpression': {
        const names = [];
        if (node.type === 'FunctionExpression' && node.id) names.push(node.id.name);
        node.params.forEach((p) => bound(p, names));
        vars(node.body, names);
        if (node.body.type === 'BlockStatement') lexical(node.body.body, names);
        const inner = scope(s, names);
        node.params.forEach((p) => pattern(p, inner, true));
        if (node.body.type === 'BlockStatement') node.body.body.forEach((b) => visit(b, inner));
        else visit(node.body, inner);
        return;
      }
      case 'ClassDeclaration': case 'ClassExpression': {
        const inner = node.type === 'ClassExpression' && node.id ? scope(s, [node.id.name]) : s;
        if (node.superClass) visit(node.superClass, inner);
        visit(node.body, inner);
        return;
      }
      case 'BlockStatement': case 'StaticBlock': {
        const inner = scope(s, lexical(node.body, []));
        node.body.forEach((b) => visit(b, inner));
        return;
      }
      case 'SwitchStatement': {
        visit(node.discriminant, s);
        const inner = scope(s, lexical(node.cases.flatMap((c) => c.consequent), []));
        node.cases.forEach((c) => children(c, inner));
        return;
      }
      case 'ForStatement': case 'ForInStatement': case 'ForOfStatement': {
        const head = node.type === 'ForStatement' ? node.init : node.left;
        const inner = head && head.type === 'VariableDeclaration' && head.kind !== 'var' ? scope(s, lexical([head], [])) : s;
        if (head && head.type !== 'VariableDeclaration' && node.type !== 'ForStatement') pattern(head, inner, false);
        children(node, inner, node.type === 'ForStatement' ? [] : ['left']);
        if (head && head.type === 'VariableDeclaration' && node.type !== 'ForStatement') visit(head, inner);
        return;
      }
      case 'CatchClause': {
        const inner = scope(s, node.param ? bound(node.param) : []);
        if (node.param) pattern(node.param, inner, true);
        visit(node.body, inner);
        return;
      }
      case 'VariableDeclarator':
        pattern(node.id, s, true);
        if (node.init) visit(node.init, s);
        return;
      case 'AssignmentExpression':
        pattern(node.left, s, false);
        visit(node.right, s);
        return;
      case 'MemberExpression':
        if (node.object.type === 'Identifier' && GLOBAL_OBJECTS.has(node.object.name) && !declared(s, node.object.name)) {
          if (!node.computed) add(node.property.name, node.property);
          else if (typeof node.property.value === 'string') add(node.property.value, node.property);
        }
        visit(node.object, s);
        if (node.computed) visit(node.property, s);
        return;
      case 'Property': case 'MethodDefinition': case 'PropertyDefinition':
        if (node.computed) visit(node.key, s);
        if (node.value) visit(node.value, s);
        return;
      case 'CallExpression':
        if (node.callee.type === 'MemberExpression' && !node.callee.computed && RUN_IN_PAGE.has(node.callee.property.name)
          && node.arguments.length > 0) inString(node.arguments[0], true);
        children(node, s);
        return;
      case 'Literal': case 'TemplateLiteral': case 'BinaryExpression':
        inString(node, false);
        children(node, s);
        return;
      case 'LabeledStatement': visit(node.body, s); return;
      case 'BreakStatement': case 'ContinueStatement': case 'MetaProperty': return;
      case 'ImportDeclaration': case 'ExportAllDeclaration': return;
      case 'ExportNamedDeclaration':
        if (node.declaration) visit(node.declaration, s);
        else if (!node.source) node.specifiers.forEach((sp) => visit(sp.local, s));
        return;
      default:
        children(node, s);
    }
  };
  visit(program, null);
  return found;
}

// The scripts of a page: those in its <script> elements and its event handler attributes.
function pageScripts(html) {
  const scripts = [];
  const lineAt = (index) => html.slice(0, index).split('\n').length - 1;
  for (const m of html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi)) {
    if (!/\bsrc\s*=/.test(m[1])) scripts.push({ code: m[2], line: lineAt(m.index + m[0].indexOf('>') + 1) });
  }
  for (const m of html.matchAll(/\son[a-z]+\s*=\s*("([^"]*)"|'([^']*)')/gi)) {
    scripts.push({ code: m[2] ?? m[3], line: lineAt(m.index) });
  }
  return scripts;
}

// What reaches into the program's script from outside, by the file in the sources.
function outside() {
  const files = [];
  // This file reads no page; its cases hold such names on purpose.
  const web = join(root, 'tests/web');
  for (const name of readdirSync(web).filter((n) => n.endsWith('.mjs') && n !== 'script_names.mjs').sort()) {
    files.push({ path: `tests/web/${name}`, read: (s) => globalsRead(s, 'module') });
  }
  files.push({ path: 'bench/web/bench.mjs', read: (s) => globalsRead(s, 'module') });
  // The service worker with its build's values in place.
  files.push({ path: 'packaging/web/sw.js.in', read: (s) => globalsRead(s.replace(/@[A-Z_]+@/g, '0'), 'script') });
  files.push({
    path: 'packaging/web/index.html',
    read: (s) => pageScripts(s).flatMap(({ code, line }) => globalsRead(code, 'script', line)),
  });
  return files;
}

const builtNames = topLevelNames(readFileSync(built, 'utf8'));
const shippedSource = readFileSync(shipped, 'utf8');

test('the script as the linker wrote it is read whole', () => {
  assert.ok(builtNames.has('Module'), `no top-level Module in ${built}`);
});

test('the shipped script keeps none of the top-level names the linker gave it', () => {
  const kept = [...topLevelNames(shippedSource)].filter((n) => builtNames.has(n));
  assert.deepEqual(kept, [], `${shipped} is not minified: it still declares ${kept.join(', ')}`);
  assert.ok(shippedSource.length < readFileSync(built, 'utf8').length * 0.75, `${shipped} is not a quarter smaller than ${built}`);
});

test('nothing outside the script reads a name the minifier renames', async (t) => {
  for (const { path, read } of outside()) {
    await t.test(path, () => {
      const reads = read(readFileSync(join(root, path), 'utf8')).filter(({ name }) => builtNames.has(name));
      assert.deepEqual(reads.map(({ name, line }) => `${path}:${line}: ${name}`), [],
        'these read top-level names of the program\'s script, which terser renames in the page\'s folder');
    });
  }
});

// The reading itself, on small scripts whose reads are worked out by hand.
test('a global is told from a local, a property, a key and a binding', () => {
  const cases = [
    ['Module._main();', ['Module']],
    ['const Module = 1; Module;', []],
    ['function f(Module) { return Module; } f(HEAP8);', ['HEAP8']],
    ['x.Module; ({ Module: 1 }); class C { Module() {} }', ['x']],
    ['({ Module });', ['Module']],
    ['window.Module; globalThis["HEAP8"]; const window = 0;', ['HEAP8', 'globalThis']],
    ['window.Module; globalThis["HEAP8"];', ['Module', 'window', 'HEAP8', 'globalThis']],
    ['try {} catch ({ Module }) { Module; }', []],
    ['for (const Module of []) Module; Module;', ['Module']],
    ['{ let Module; } Module;', ['Module']],
    ['var f = function Module() { Module; };', []],
    ['page.evaluate(() => Module);', ['page', 'Module']],
    ['page.evaluate("typeof Module");', ['page', 'Module']],
    ['page.evaluate(`(${f})(Module)`);', ['page', 'f', 'Module']],
    ['el.addEventListener("abort", go);', ['el', 'go']],
    ['const s = "Module" + ".run(" + n + ")";', ['Module', 'n']],
    ['Module = 1; [HEAP8] = [];', ['Module', 'HEAP8']],
  ];
  for (const [code, expected] of cases) {
    assert.deepEqual(globalsRead(code, 'module').map(({ name }) => name).sort(), [...expected].sort(), code);
  }
  assert.deepEqual(pageScripts('<body onload="Module.go()"><script src="a.js"></script><script>x</script>')
    .map(({ code }) => code), ['x', 'Module.go()']);
});
