#!/usr/bin/env python3
"""A blind user's walk through the console with Orca, judged by what Orca speaks.

Runs inside tests/leitor/ambiente.sh (X server, window manager, accessibility bus,
speech). Starts Orca with its debug output on a terminal of its own, so that each line
of it is read as Orca writes it, starts the console on a fresh data folder, presses
keys as a person does and waits, after each, until Orca has said what it says. Every
step names what must be heard; the run stops at the first step that is not, printing
what Orca said instead. Each wait is bounded: the walk ends in bounded time.
"""
import argparse
import os
import pty
import re
import subprocess
import sys
import threading
import time

FALA = re.compile(r"SPEECH OUTPUT: '(.*)'")


class Orca:
    """Orca, with what it says as a list that grows."""

    def __init__(self, pasta):
        self.falas = []
        self.trava = threading.Condition()
        mestre, escravo = pty.openpty()
        # A terminal: Orca's output to it is written line by line, not held back.
        self.registro = open(os.path.join(pasta, 'orca-debug.log'), 'w', encoding='utf-8', errors='replace')
        prefs = os.path.join(pasta, 'orca-prefs')
        os.makedirs(prefs, exist_ok=True)
        self.proc = subprocess.Popen(['orca', '--debug-file', os.ttyname(escravo), '-u', prefs],
                                     stdout=open(os.path.join(pasta, 'orca.out'), 'w'),
                                     stderr=subprocess.STDOUT)
        # The terminal stays open here too: its reader never sees it end early.
        self.escravo = escravo
        threading.Thread(target=self._le, args=(mestre,), daemon=True).start()

    def _le(self, fd):
        resto = b''
        while True:
            try:
                bloco = os.read(fd, 65536)
            except OSError:
                time.sleep(0.05)
                continue
            if not bloco:
                return
            resto += bloco
            *linhas, resto = resto.split(b'\n')
            for bruta in linhas:
                linha = bruta.decode('utf-8', 'replace').rstrip('\r')
                self.registro.write(linha + '\n')
                m = FALA.search(linha)
                if m:
                    texto = re.sub(r"'\s*[\[{].*$", '', m.group(1)).strip()
                    with self.trava:
                        self.falas.append(texto)
                        self.trava.notify_all()

    def marca(self):
        with self.trava:
            return len(self.falas)

    def desde(self, marca):
        with self.trava:
            return self.falas[marca:]

    def espera(self, marca, quer, limite=20.0, silencio=1.0):
        """Waits until what was said since `marca` holds every text of `quer` (in
        order of `quer`, each a part of one utterance) and Orca then kept quiet for
        `silencio` s; or until `limite` s passed. Returns what was said."""
        fim = time.monotonic() + limite
        with self.trava:
            while True:
                ditas = self.falas[marca:]
                if acha(ditas, quer):
                    visto = len(self.falas)
                    quieto = time.monotonic() + silencio
                    while time.monotonic() < quieto:
                        self.trava.wait(max(0.0, quieto - time.monotonic()))
                        if len(self.falas) != visto:
                            visto = len(self.falas)
                            quieto = time.monotonic() + silencio
                    return self.falas[marca:]
                resta = fim - time.monotonic()
                if resta <= 0:
                    return ditas
                self.trava.wait(resta)

    def fecha(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.registro.close()


def junta(texto):
    """Runs of blanks as one: the columns of a report are read, not counted."""
    return re.sub(r'\s+', ' ', texto).strip()


def acha(ditas, quer):
    """Whether each text of `quer` is part of an utterance, in that order."""
    ditas = [junta(d) for d in ditas]
    i = 0
    for texto in quer:
        texto = junta(texto)
        while i < len(ditas) and texto not in ditas[i]:
            i += 1
        if i == len(ditas):
            return False
        i += 1
    return True


class Caminhada:
    def __init__(self, orca, janela, dados):
        self.orca = orca
        self.dados = dados
        self.janela = janela
        self.passos = 0
        self.falhas = []

    def tecla(self, teclas, *quer, nao=(), limite=20.0):
        """Presses `teclas` (xdotool names, space-separated) and checks that Orca then
        says every text of `quer`, in order, and none of `nao`."""
        self.passos += 1
        marca = self.orca.marca()
        for t in teclas.split():
            subprocess.run(['xdotool', 'key', '--clearmodifiers', t], check=True)
            time.sleep(0.15)
        ditas = self.orca.espera(marca, quer, limite=limite)
        proibidas = [n for n in nao if any(n in d for d in ditas)]
        ok = acha(ditas, quer) and not proibidas
        print(('ok    ' if ok else 'FALHA ') + teclas + ' -> ' + ' | '.join(ditas), flush=True)
        if not ok:
            self.falhas.append((teclas, quer, ditas))
        return ditas


    def ate(self, teclas, texto, maximo):
        """Presses `teclas` until Orca says `texto`, at most `maximo` times; fails when
        it never does."""
        ditas = []
        for _ in range(maximo):
            marca = self.orca.marca()
            for t in teclas.split():
                subprocess.run(['xdotool', 'key', '--clearmodifiers', t], check=True)
            ditas = self.orca.espera(marca, [texto], limite=4.0)
            if acha(ditas, [texto]):
                self.passos += 1
                print('ok    ' + teclas + ' (until) -> ' + ' | '.join(ditas), flush=True)
                return ditas
        self.passos += 1
        self.falhas.append((teclas, [texto], ditas))
        print('FALHA ' + teclas + ' (until ' + texto + ') -> ' + ' | '.join(ditas), flush=True)
        return ditas


def principal():
    ap = argparse.ArgumentParser()
    ap.add_argument('--console', required=True)
    ap.add_argument('--pasta', required=True)
    a = ap.parse_args()
    orca = Orca(a.pasta)
    if not orca.espera(0, ['Screen reader on'], limite=90, silencio=0.5):
        # Orca runs once per user: another one (another walk) stops this one.
        with open(os.path.join(a.pasta, 'orca.out'), errors='replace') as f:
            print('Orca did not start: ' + f.read(), file=sys.stderr)
        return 1
    env = dict(os.environ)
    console = subprocess.Popen([a.console], env=env, cwd=a.pasta,
                               stdout=open(os.path.join(a.pasta, 'console.out'), 'w'),
                               stderr=subprocess.STDOUT)
    try:
        janela = subprocess.run(['timeout', '30', 'xdotool', 'search', '--sync', '--name', 'Exemplo Vendrel'],
                                capture_output=True, text=True).stdout.split()
        if not janela:
            print('the console window did not appear', file=sys.stderr)
            return 1
        subprocess.run(['xdotool', 'windowactivate', '--sync', janela[0]], check=False)
        c = Caminhada(orca, janela[0], os.environ.get('XDG_DATA_HOME', a.pasta))
        # Where the keyboard is at start: the log pane.
        orca.espera(0, ['Registro de comandos'], limite=30)
        caminho(c)
        print(f'{c.passos - len(c.falhas)} passed, {len(c.falhas)} failed')
        return 1 if c.falhas else 0
    finally:
        console.terminate()
        try:
            console.wait(10)
        except subprocess.TimeoutExpired:
            console.kill()
        orca.fecha()


def menu(c, esquerdas, titulo, descidas, entrada, *quer, limite=20.0):
    """From the log pane: Alt, Left `esquerdas` times to the menu `titulo` (the walk
    round the bar from its first menu), Down `descidas` times to `entrada`, Enter."""
    c.tecla('alt', 'Início do Dia')
    for _ in range(esquerdas - 1):
        c.tecla('Left')
    c.tecla('Left', titulo)
    for _ in range(descidas - 1):
        c.tecla('Down')
    c.tecla('Down', entrada)
    return c.tecla('Return', *quer, limite=limite)


def caminho(c):
    # 1. The menu bar: F10 and Alt reach it, Escape leaves it; every title is said as
    # the arrows reach it, on every row of the bar, and round to the first.
    c.tecla('F10', 'Início do Dia')
    c.tecla('Escape')
    c.tecla('Escape', 'Registro de comandos')
    c.tecla('alt', 'Início do Dia')
    titulos = ['Cupom Fiscal', 'Cancelamentos', 'Estorno de Forma de Pagamento',
               'Comprovante Crédito e Débito (TEF)', 'Comprovantes', 'Relatório Gerencial',
               'Leituras Fiscais', 'Encerramento do Dia', 'Autenticação', 'Gaveta', 'Cheque', 'Status',
               'Sintegra', 'Movimento Gravado ECF', 'COTEPE', 'Código de Barras', 'Comunicação', 'Sair']
    for t in titulos:
        c.tecla('Right', t)
    c.tecla('Right', 'Início do Dia')
    c.tecla('Escape')
    c.tecla('Escape', 'Registro de comandos')

    # 2. Opening the port: the result is spoken, and the keyboard is back in the log.
    menu(c, 2, 'Comunicação', 1, 'Abre Porta Serial', 'Registro de comandos', 'Abrir Porta:1',
         'Comando Executado com sucesso!')

    # 3. A sale with no receipt open: the dialog's fields in their order, then the
    # refusal and the printer's status texts.
    menu(c, 18, 'Cupom Fiscal', 6, 'Vende Item', 'Vende Item', 'Código')
    c.tecla('Tab', 'Descrição')
    c.tecla('Tab', 'Alíquota')
    # Back from the first field to the last stop: OK.
    c.tecla('shift+Tab shift+Tab shift+Tab', 'OK push button')
    c.tecla('Return', 'Comando não executado', limite=30)
    # The sale's dialog stays for the next item; closing it gives the log back.
    c.tecla('Escape', 'Registro de comandos')

    # 4. The ECF status screen: its title, its first value, and, walked with Tab, each
    # indicator with its state: the refusal turned "Comando não executado" red.
    menu(c, 7, 'Status', 5, 'ECF', 'Status do ECF', 'Flags Fiscais', 'Cupom Fiscal Aberto: ', limite=40)
    c.ate('Tab', 'Fim de papel: Não', 12)
    c.ate('Tab', 'Comando não executado: Sim', 20)
    # And back: the same stops the other way.
    c.ate('shift+Tab', 'Fim de papel: Não', 20)
    c.tecla('Escape', 'Registro de comandos')

    # 5. A file offered, accepted, and read line by line in the viewer: the caret goes
    # down a line at each Down, and the line is spoken.
    menu(c, 5, 'Movimento Gravado ECF', 1, 'Leitura X Serial', 'Deseja abrir o arquivo RETORNO.TXT?', limite=60)
    c.tecla('Return', 'RETORNO.TXT', limite=30)
    linhas = linhas_do_arquivo(c.dados, 'RETORNO.TXT')
    if len(linhas) < 4:
        c.falhas.append(('RETORNO.TXT', ['at least 4 lines'], linhas))
        return
    c.tecla('Return', 'RETORNO.TXT', linhas[0].strip(), limite=30)
    for linha in linhas[1:4]:
        c.tecla('Down', linha.strip() or 'blank')
    c.tecla('Up', linhas[2].strip() or 'blank')
    # Ctrl+Home takes the caret to the start (Orca, told of a Home, says the first
    # character): the next Down reads the second line.
    c.tecla('ctrl+Home')
    c.tecla('Down', linhas[1].strip() or 'blank')
    # Closing the viewer gives the keyboard back to the log.
    c.tecla('alt+F4', 'Registro de comandos')


def linhas_do_arquivo(pasta, nome):
    """The lines of the file `nome` the printer wrote under `pasta`, found by name
    whatever its case, as the viewer shows them."""
    for raiz, _, arquivos in os.walk(pasta):
        for a in arquivos:
            if a.lower() == nome.lower():
                with open(os.path.join(raiz, a), 'rb') as f:
                    texto = f.read().decode('cp1252', 'replace')
                return [re.sub(r'\s+', ' ', l) for l in texto.replace('\r\n', '\n').split('\n')]
    return []


if __name__ == '__main__':
    sys.exit(principal())
