#!/usr/bin/python3
"""A careless operator for the console, on a real X server.

Starts a virtual X server with a window manager, then the console on a fresh data folder,
and acts at random from a seed: menu entries, typing (long, accented, non-Latin), paste
with an empty and with a full clipboard, Enter, Escape, Tab, the close box, Yes/No, names
typed into file dialogs. It stops at the first crash (the console ended by a signal) or
wedge (its event loop silent for more than ten seconds, or its main window refusing input
for more than ten seconds while no dialog shows) and prints the seed and the last actions.
When the operator ends the console the normal way (its close box), it starts it again on
the same data folder.

Exit status: 0 clean run, 1 crash or wedge, 2 the run could not start.
"""
import argparse
import collections
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display, protocol

LIMITE_MUDO = 10.0  # seconds without an answer, or without input, that make a wedge

TEXTOS = [
    "123", "0,01", "99999999,99", "-1", "abc", "ÁÉÍÓÚ ÇÃÕ àèìòù ñ", "Ωμέγα Жизнь 漢字 テスト",
    "x" * 300, "\\\\", "%s%n%d", "'; DROP TABLE x; --", "C:\\KORVA\\..\\..\\X.TXT",
    "../../../../etc/passwd", "/dev/zero", "", "  ", "1\t2\t3",
]
NOMES_ARQUIVO = [
    "C:\\KORVA\\SAIDA.TXT", "SAIDA.TXT", "/", "/proc/self/mem", "/dev/zero", "nao existe.txt",
    "../../../../../../etc/shadow", "C:\\" + "A" * 250 + ".TXT", "ÁRVORE ✓.txt", "*?<>|",
]
TECLAS = ["Return", "Escape", "Tab", "shift+Tab", "space", "Up", "Down", "Left", "Right",
          "Home", "End", "BackSpace", "Delete", "y", "n", "s", "alt+F4"]


class Operador:
    def __init__(self, args):
        self.args = args
        self.rnd = random.Random(args.semente)
        self.acoes = collections.deque(maxlen=args.ultimas)
        self.n = 0
        self.pasta = tempfile.mkdtemp(prefix="operador-")
        self.env = dict(os.environ)
        self.env.update({"XDG_DATA_HOME": os.path.join(self.pasta, "dados"),
                         "XDG_CONFIG_HOME": os.path.join(self.pasta, "config"),
                         "XDG_RUNTIME_DIR": self.pasta, "QT_QPA_PLATFORM": "xcb"})
        self.env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        self.servidor = None
        self.gerente = None
        self.console = None
        self.donos = []  # clipboard owners (xclip), killed to leave the clipboard empty
        self.ultimo_pong = time.monotonic()
        self.lock = threading.Lock()
        self.inicios = 0

    # The display -------------------------------------------------------------------------
    def inicia_servidor(self):
        r, w = os.pipe()
        self.servidor = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        numero = b""
        with os.fdopen(r, "rb") as f:
            numero = f.readline().strip()
        if not numero:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + numero.decode()
        self.gerente = subprocess.Popen(["openbox"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def xdo(self, *args, saida=False):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                           timeout=30)
        return r.stdout if saida else None

    def janelas(self):
        """Visible windows of the console, with their names."""
        if not self.console:
            return []
        ids = self.xdo("search", "--onlyvisible", "--pid", str(self.console.pid), saida=True)
        res = []
        for j in (ids or "").split():
            nome = self.xdo("getwindowname", j, saida=True) or ""
            res.append((j, nome.strip()))
        return res

    # The console -------------------------------------------------------------------------
    def inicia_console(self):
        self.inicios += 1
        self.registra(f"start the console (#{self.inicios})")
        self.saida_console = open(os.path.join(self.pasta, "console.log"), "ab")
        self.console = subprocess.Popen([self.args.console], env=self.env, cwd=self.pasta,
                                        stdout=self.saida_console, stderr=self.saida_console)
        fim = time.monotonic() + 30
        while time.monotonic() < fim:
            if self.console.poll() is not None:
                return
            js = self.janelas()
            principal = [j for j, nome in js if nome.startswith("Exemplo Vendrel/C")]
            if principal:
                self.principal = principal[0]
                self.ultimo_pong = time.monotonic()
                return
            time.sleep(0.2)
        raise RuntimeError("the console showed no main window in 30 s")

    # The wedge watch: _NET_WM_PING, answered by the console's event loop to the root window
    # (structure notify), as a window manager asks whether a program still responds ---------
    def vigia(self):
        try:
            self.vigia_ping()
        except Exception:  # the server went away at the end of the run
            pass

    def vigia_ping(self):
        d = display.Display(self.env["DISPLAY"])
        # A ping that reaches a window the console has just closed is no news.
        d.set_error_handler(lambda erro, pedido: None)
        raiz = d.screen().root
        raiz.change_attributes(event_mask=X.StructureNotifyMask)
        ping = d.intern_atom("_NET_WM_PING")
        protocolos = d.intern_atom("WM_PROTOCOLS")
        while not self.parar:
            alvo = getattr(self, "principal", None)
            if alvo and self.console and self.console.poll() is None:
                try:
                    janela = d.create_resource_object("window", int(alvo))
                    ev = protocol.event.ClientMessage(
                        window=janela, client_type=protocolos,
                        data=(32, [ping, X.CurrentTime, janela.id, 0, 0]))
                    janela.send_event(ev, event_mask=X.NoEventMask)
                    d.flush()
                except Exception:
                    pass
            fim = time.monotonic() + 1.0
            while time.monotonic() < fim:
                while d.pending_events():
                    ev = d.next_event()
                    if ev.type == X.ClientMessage and ev.client_type == protocolos \
                            and ev.data[1][0] == ping:
                        self.ultimo_pong = time.monotonic()
                time.sleep(0.05)

    # Actions -----------------------------------------------------------------------------
    def registra(self, texto):
        self.n += 1
        self.acoes.append(f"{self.n}: {texto}")

    def esvazia_area(self):
        for p in self.donos:
            p.kill()
            p.wait()
        self.donos = []

    def enche_area(self, texto):
        self.esvazia_area()
        for sel in ("clipboard", "primary"):
            p = subprocess.Popen(["xclip", "-quiet", "-selection", sel], stdin=subprocess.PIPE,
                                 env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            p.stdin.write(texto.encode())
            p.stdin.close()
            self.donos.append(p)
        time.sleep(0.1)

    def ponto_na_janela(self, janela):
        geo = self.xdo("getwindowgeometry", "--shell", janela, saida=True) or ""
        v = dict(l.split("=", 1) for l in geo.split() if "=" in l)
        w, h = int(v.get("WIDTH", "100")), int(v.get("HEIGHT", "100"))
        return self.rnd.randrange(max(w, 1)), self.rnd.randrange(max(h, 1))

    def age(self):
        js = self.janelas()
        if not js:
            return
        # Act on the window on top: the last the console showed.
        ativa = self.xdo("getactivewindow", saida=True) or ""
        ativa = ativa.strip()
        nomes = dict(js)
        if ativa not in nomes:
            ativa = js[-1][0]
            self.xdo("windowactivate", ativa)
        nome = nomes.get(ativa, "")
        r = self.rnd.random()
        if r < 0.22:
            x, y = self.ponto_na_janela(ativa)
            self.registra(f"click ({x},{y}) in '{nome}'")
            self.xdo("mousemove", "--window", ativa, str(x), str(y), "click", "1")
        elif r < 0.42:
            # A menu entry: the main window's menu rows from the keyboard.
            direita, baixo = self.rnd.randrange(19), self.rnd.randrange(12)
            self.registra(f"menu: Alt, Right x{direita}, Down x{baixo + 1}, Return")
            self.xdo("windowactivate", self.principal)
            self.xdo("key", "alt")
            for _ in range(direita):
                self.xdo("key", "Right")
            for _ in range(baixo + 1):
                self.xdo("key", "Down")
            self.xdo("key", "Return")
        elif r < 0.60:
            texto = self.rnd.choice(TEXTOS + NOMES_ARQUIVO)
            self.registra(f"type {texto[:40]!r} in '{nome}'")
            self.xdo("type", "--delay", "2", "--", texto)
        elif r < 0.75:
            cheia = self.rnd.random() < 0.5
            if cheia:
                self.enche_area(self.rnd.choice(TEXTOS))
            else:
                self.esvazia_area()
            gesto = self.rnd.choice(["middle", "ctrl+v", "shift+Insert"])
            estado = "full" if cheia else "empty"
            if gesto == "middle":
                x, y = self.ponto_na_janela(ativa)
                self.registra(f"middle click ({x},{y}) in '{nome}', {estado} clipboard")
                self.xdo("mousemove", "--window", ativa, str(x), str(y), "click", "2")
            else:
                self.registra(f"{gesto} in '{nome}', {estado} clipboard")
                self.xdo("key", gesto)
        elif r < 0.80 and ("Abrir" in nome or "Open" in nome or "arquivo" in nome.lower()):
            texto = self.rnd.choice(NOMES_ARQUIVO)
            self.registra(f"file name {texto[:40]!r} + Return in '{nome}'")
            self.xdo("type", "--delay", "2", "--", texto)
            self.xdo("key", "Return")
        else:
            tecla = self.rnd.choice(TECLAS)
            if tecla == "alt+F4" and ativa == self.principal and self.rnd.random() < 0.8:
                tecla = "Escape"  # ends the console: now and then only
            self.registra(f"key {tecla} in '{nome}'")
            self.xdo("key", tecla)
        time.sleep(self.args.pausa)

    # The watch for input: with no dialog showing, a click on the first menu opens it -----------
    def aceita_entrada(self):
        antes = {j for j, _ in self.janelas()}
        self.xdo("windowactivate", self.principal)
        self.xdo("mousemove", "--window", self.principal, "12", "8", "click", "1")
        fim = time.monotonic() + 2
        aberta = False
        while time.monotonic() < fim and not aberta:
            aberta = bool({j for j, _ in self.janelas()} - antes)
            time.sleep(0.1)
        self.xdo("key", "Escape")
        self.xdo("key", "Escape")
        return aberta

    def relata(self, motivo):
        print(f"operador: {motivo} after {self.n} actions, seed {self.args.semente}", file=sys.stderr)
        print("operador: last actions:", file=sys.stderr)
        for a in self.acoes:
            print("  " + a, file=sys.stderr)
        print(f"operador: the console's output is in {os.path.join(self.pasta, 'console.log')}",
              file=sys.stderr)
        print(f"operador: replay with: scripts/operador-aleatorio.sh {self.args.segundos} "
              f"{self.args.semente}", file=sys.stderr)

    def roda(self):
        self.parar = False
        self.inicia_servidor()
        self.inicia_console()
        threading.Thread(target=self.vigia, daemon=True).start()
        fim = time.monotonic() + self.args.segundos
        ultima_prova = time.monotonic()
        proxima_linha = time.monotonic() + 60
        try:
            while time.monotonic() < fim:
                rc = self.console.poll()
                if rc is not None:
                    if rc < 0 or rc > 128:
                        sinal = -rc if rc < 0 else rc - 128
                        self.relata(f"CRASH: the console ended by signal {signal.Signals(sinal).name}")
                        return 1
                    self.registra(f"the console ended normally ({rc})")
                    self.inicia_console()
                    continue
                if time.monotonic() - self.ultimo_pong > LIMITE_MUDO:
                    self.relata(f"WEDGE: the console's event loop has not answered for {LIMITE_MUDO:.0f} s")
                    return 1
                so_principal = [j for j, _ in self.janelas()] == [self.principal]
                if so_principal and time.monotonic() - ultima_prova > LIMITE_MUDO:
                    ultima_prova = time.monotonic()
                    prazo = time.monotonic() + LIMITE_MUDO
                    while not self.aceita_entrada():
                        if time.monotonic() > prazo:
                            self.relata("WEDGE: the main window refuses input with no dialog showing")
                            return 1
                        time.sleep(1)
                self.age()
                if time.monotonic() > proxima_linha:
                    proxima_linha += 60
                    print(f"operador: {self.n} actions, {self.inicios} start(s)", file=sys.stderr)
            print(f"operador: clean, {self.n} actions in {self.args.segundos} s, "
                  f"{self.inicios} start(s), seed {self.args.semente}", file=sys.stderr)
            return 0
        finally:
            self.parar = True
            self.esvazia_area()
            for p in (self.console, self.gerente, self.servidor):
                if p and p.poll() is None:
                    p.terminate()
                    try:
                        p.wait(timeout=5)
                    except subprocess.TimeoutExpired:
                        p.kill()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--console", required=True)
    ap.add_argument("--segundos", type=float, default=120)
    ap.add_argument("--semente", type=int, default=1)
    ap.add_argument("--pausa", type=float, default=0.05, help="seconds between actions")
    ap.add_argument("--ultimas", type=int, default=40, help="actions shown in a report")
    args = ap.parse_args()
    try:
        return Operador(args).roda()
    except (RuntimeError, OSError, subprocess.TimeoutExpired) as e:
        print(f"operador: cannot run: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
