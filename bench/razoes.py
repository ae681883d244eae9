#!/usr/bin/env python3
"""Reads the JSON output of the benchmark programs and prints each ratio against
its target. Usage: razoes.py FOLDER (holding bench_*.json). Exit status 0 when
every figure could be read, whether or not its target is met; 1 otherwise."""
import json
import os
import sys

pasta = sys.argv[1]
falhas = []
perdidos = []
cumpridos = 0


def carrega(programa):
    caminho = os.path.join(pasta, programa + ".json")
    try:
        with open(caminho, encoding="utf-8") as f:
            return json.load(f)["benchmarks"]
    except (OSError, ValueError, KeyError) as e:
        falhas.append(f"{programa}: no results ({e})")
        return []


def resultado(corridas, prefixo, agregado=None):
    """The run whose name starts with `prefixo` (the median when repeated)."""
    for c in corridas:
        if not c["name"].startswith(prefixo):
            continue
        if agregado is not None and c.get("aggregate_name") != agregado:
            continue
        if c.get("error_occurred"):
            falhas.append(f"{prefixo}: {c.get('error_message', 'error')}")
            return None
        return c
    falhas.append(f"{prefixo}: not in the results")
    return None


def em_segundos(c, campo="real_time"):
    """Seconds per iteration. The programs time with the thread's CPU clock: for
    manual timing it is in real_time, otherwise Google Benchmark puts it in cpu_time."""
    escala = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[c["time_unit"]]
    return c[campo] * escala


def julga(rotulo, texto, cumpre):
    global cumpridos
    if cumpre:
        cumpridos += 1
        print(f"{rotulo}: {texto}  ok")
    else:
        perdidos.append(rotulo)
        print(f"{rotulo}: {texto}  MISSED")


# ---- B1 start-up ------------------------------------------------------------
b1 = carrega("bench_arranque")
p = resultado(b1, "BM_Arranque/principal/", "median")
n = resultado(b1, "BM_Arranque/nua/", "median")
if p and n:
    r = em_segundos(p) / em_segundos(n)
    julga("B1 start-up time", f"{em_segundos(p) * 1e3:.2f} ms vs {em_segundos(n) * 1e3:.2f} ms for the bare "
          f"window = {r:.2f}x the bare window (target <= 1.3)", r <= 1.3)
m = resultado(b1, "BM_MemoriaPico")
if m:
    r = m["frio_principal_ms"] / m["frio_nua_ms"]
    julga("B1 start-up time in a fresh process", f"{m['frio_principal_ms']:.1f} ms vs {m['frio_nua_ms']:.1f} ms "
          f"= {r:.2f}x the bare window (target <= 1.3)", r <= 1.3)
    r = m["pico_principal_KiB"] / m["pico_nua_KiB"]
    julga("B1 peak memory", f"{m['pico_principal_KiB'] / 1024:.1f} MiB vs {m['pico_nua_KiB'] / 1024:.1f} MiB "
          f"= {r:.2f}x the bare window (target <= 1.3)", r <= 1.3)

# ---- B2 command frame -------------------------------------------------------
b2 = carrega("bench_comando")
inicio = resultado(b2, "BM_Comando/linhas:0/", "median")
cheio = resultado(b2, "BM_Comando/linhas:100000/", "median")
if inicio:
    t = em_segundos(inicio, "cpu_time")
    julga("B2 command rate", f"{1.0 / t:,.0f} commands/s, {t * 1e6:.0f} us each (target >= 5,000)", 1.0 / t >= 5000)
if inicio and cheio:
    t0, t1 = em_segundos(inicio, "cpu_time"), em_segundos(cheio, "cpu_time")
    r = t1 / t0
    julga("B2 cost after 100,000 log lines", f"{t1 * 1e6:.0f} us vs {t0 * 1e6:.0f} us at the start "
          f"= {r:.2f}x (target <= 1.2)", r <= 1.2)

# ---- B3 viewer ----------------------------------------------------------------
b3 = carrega("bench_visualizador")
v = resultado(b3, "BM_Visualizador/", "median")
nu = resultado(b3, "BM_Nu/", "median")
if v and nu:
    r = em_segundos(v) / em_segundos(nu)
    julga("B3 viewer load of 50 MB", f"{em_segundos(v):.2f} s vs {em_segundos(nu):.2f} s for a bare "
          f"QPlainTextEdit = {r:.2f}x (target <= 1.5)", r <= 1.5)
if v:
    julga("B3 viewer load time", f"{em_segundos(v):.2f} s (target < 1 s)", em_segundos(v) < 1.0)

# ---- B4 item sale, B5 a day's size ---------------------------------------------
b4 = carrega("bench_impressora")
venda = resultado(b4, "BM_VendaAceita", "median")
nua = resultado(b4, "BM_CommitSqlite", "median")
if venda and nua:
    r = em_segundos(venda) / em_segundos(nua)
    julga("B4 accepted item sale", f"{em_segundos(venda) * 1e6:.0f} us vs {em_segundos(nua) * 1e6:.0f} us for a bare "
          f"one-row SQLite commit = {r:.2f}x (target <= 2)", r <= 2.0)
for nome, rotulo in (("BM_ReducaoZ", "B5 Z reduction"), ("BM_Status", "B5 status answers")):
    pequeno = resultado(b4, f"{nome}/recibos:100/", "median")
    grande = resultado(b4, f"{nome}/recibos:10000/", "median")
    if pequeno and grande:
        r = em_segundos(grande) / em_segundos(pequeno)
        julga(rotulo, f"{em_segundos(grande) * 1e6:.1f} us on a day of 10,000 receipts vs "
              f"{em_segundos(pequeno) * 1e6:.1f} us on a day of 100 = {r:.2f}x (target <= 1.5)", r <= 1.5)

# ---- B6 a date range costs what it holds ----------------------------------------
# CPU time: neither side waits for the disk, and the wall clock of a shared machine
# mostly measures the others.
b6 = carrega("bench_faixas")
larga = resultado(b6, "BM_FaixaDatas/larga:1/", "median")
mes = resultado(b6, "BM_FaixaDatas/larga:0/", "median")
simples = resultado(b6, "BM_EscritaSimples", "median")
if larga and mes:
    t1, t0 = em_segundos(larga, "cpu_time"), em_segundos(mes, "cpu_time")
    r = t1 / t0
    julga("B6 widest date range", f"{t1 * 1e3:.0f} ms CPU vs {t0 * 1e3:.0f} ms for one month holding the same 100,000 "
          f"journal records = {r:.2f}x (target <= 1.5)", r <= 1.5)
leitura = resultado(b6, "BM_LeituraSimples", "median")
if larga and leitura:
    t1, t0 = em_segundos(larga, "cpu_time"), em_segundos(leitura, "cpu_time")
    print(f"B6 (for reference) export against a bare query of the same rows written as they come: "
          f"{t1 * 1e3:.0f} ms vs {t0 * 1e3:.0f} ms = {t1 / t0:.2f}x")
if larga and simples:
    t1, t0 = em_segundos(larga, "cpu_time"), em_segundos(simples, "cpu_time")
    r = t1 / t0
    julga("B6 export against plain writes", f"{t1 * 1e3:.0f} ms CPU vs {t0 * 1e3:.0f} ms writing the same "
          f"{simples.get('bytes', 0) / 1e6:.1f} MB with plain buffered writes = {r:.2f}x (target <= 2)", r <= 2.0)

# ---- status screens: a long day costs what a short one does -------------------------------------------------------------
telas_b = carrega("bench_status")
telas = ("Programação", "Valores da Última Transação", "Acumuladores Diários", "Contadores", "ECF", "Diversos",
         "Valores após a Redução Z", "Dados Última Redução Z")
for i, tela in enumerate(telas):
    c = resultado(telas_b, f"BM_TelaStatus/tela:{i}/")
    if c:
        r = c["razao"]
        julga(f"Status screen \"{tela}\"", f"{c['grande_ms']:.2f} ms on a day of 10,000 receipts vs "
              f"{c['pequeno_ms']:.2f} ms on a day of 100 = {r:.2f}x (target <= 1.2)", r <= 1.2)

# ---- B7 recording, B8 replaying ------------------------------------------------------
b7 = carrega("bench_gravacao")
direta = resultado(b7, "BM_VendaGravada/gravada:0/min_time:2.000/", "median")
gravada = resultado(b7, "BM_VendaGravada/gravada:1/min_time:2.000/", "median")
if direta and gravada:
    r = em_segundos(gravada) / em_segundos(direta)
    julga("B7 recorder overhead", f"{em_segundos(gravada) * 1e6:.0f} us per sale recorded vs "
          f"{em_segundos(direta) * 1e6:.0f} us called directly = {r:.2f}x (target <= 1.2)", r <= 1.2)
cd = resultado(b7, "BM_ConsultaGravada/gravada:0/", "median")
cg = resultado(b7, "BM_ConsultaGravada/gravada:1/", "median")
if cd and cg:
    print(f"B7 (for reference) a query that stores nothing: {em_segundos(cg, 'cpu_time') * 1e6:.2f} us recorded vs "
          f"{em_segundos(cd, 'cpu_time') * 1e6:.2f} us called directly: the recorder's own cost per call")
rep = resultado(b7, "BM_Reproducao")
if rep:
    # Wall clock: the temporary printer of a replay skips the durable commit, whose wait
    # for the disk is most of a direct call's time.
    r = rep["direta_s"] / rep["reproducao_s"]
    julga("B8 replay rate", f"{rep['chamadas'] / rep['reproducao_s']:,.0f} calls per second replaying "
          f"{rep['chamadas']:,.0f} calls on a temporary printer, with the same answers, vs "
          f"{rep['chamadas'] / rep['direta_s']:,.0f} calling the library directly with durable commits = {r:.2f}x "
          f"(target >= 5; CPU time {rep['direta_cpu_s'] / rep['reproducao_cpu_s']:.2f}x)", r >= 5.0)
    r = rep["pico_longo_KiB"] / rep["pico_curto_KiB"]
    julga("B8 replay peak memory", f"{rep['pico_longo_KiB'] / 1024:.1f} MiB on {rep['chamadas']:,.0f} calls vs "
          f"{rep['pico_curto_KiB'] / 1024:.1f} MiB on a tenth of them = {r:.2f}x (target <= 1.1)", r <= 1.1)

# ---- the front panel: following its states adds at most 2% to a call -------------------
bp = carrega("bench_painel")
verif = resultado(bp, "BM_PainelVerificacao", "median")
pergunta = resultado(bp, "BM_PainelPergunta", "median")
for nome, rotulo in (("BM_PainelConsulta", "a query of the state in memory"), ("BM_PainelVenda", "an accepted item sale")):
    chamada = resultado(bp, nome, "median")
    if verif and chamada:
        v, t = em_segundos(verif, "cpu_time"), em_segundos(chamada, "cpu_time")
        julga(f"Panel states' look per call, {rotulo}", f"{v * 1e9:.1f} ns CPU vs {t * 1e6:.2f} us CPU for "
              f"{rotulo} = {100 * v / (t - v):.2f}% more (target <= 2%)", v / (t - v) <= 0.02)
if pergunta:
    print(f"Panel (for reference) the store's question after a commit: {em_segundos(pergunta, 'cpu_time') * 1e6:.2f} us CPU")

# ---- the front panel's paper -----------------------------------------------------------
painel = carrega("bench_papel")
curto = resultado(painel, "BM_AbrePapel/documentos:1000/", "median")
longo = resultado(painel, "BM_AbrePapel/documentos:100000/", "median")
if curto and longo:
    julga("Panel opening 100,000 documents", f"{em_segundos(longo) * 1e3:.1f} ms to the first screen vs "
          f"{em_segundos(curto) * 1e3:.1f} ms with 1,000 (target < 1000 ms)", em_segundos(longo) < 1.0)
rola = resultado(painel, "BM_RolaPapel/documentos:100000/", "median")
if rola:
    julga("Panel scrolling 100,000 documents", f"{em_segundos(rola) * 1e3:.1f} ms a frame (target < 16 ms)",
          em_segundos(rola) < 0.016)
mem = resultado(painel, "BM_MemoriaPapel")
if mem:
    r = mem["pico_longo_KiB"] / mem["pico_curto_KiB"]
    julga("Panel peak memory", f"{mem['pico_longo_KiB'] / 1024:.1f} MiB through 100,000 documents vs "
          f"{mem['pico_curto_KiB'] / 1024:.1f} MiB through 1,000 = {r:.2f}x (target <= 1.2)", r <= 1.2)
vivo = resultado(painel, "BM_AoVivo")
if vivo:
    julga("Panel live lag", f"{vivo['recibos']:.0f} receipts sold by another process, "
          f"{'in order' if vivo['em_ordem'] else 'OUT OF ORDER'}; lag median {vivo['atraso_mediano_ms']:.0f} ms, "
          f"p99 {vivo['atraso_p99_ms']:.0f} ms, max {vivo['atraso_maximo_ms']:.0f} ms (target max < 250 ms)",
          vivo["em_ordem"] and vivo["recibos"] >= 1000 and vivo["atraso_maximo_ms"] < 250)

# ---- summary --------------------------------------------------------------------
for f in falhas:
    print(f"NOT MEASURED: {f}")
total = cumpridos + len(perdidos)
print(f"{cumpridos} of {total} targets met (medians; CPU time for the console, wall time for the printer)" + (f"; MISSED: {', '.join(perdidos)}" if perdidos else ""))
sys.exit(1 if falhas else 0)
