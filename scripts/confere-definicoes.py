#!/usr/bin/env python3
# One name, one thing: refuses a build in which two files define one type at
# namespace scope, or two objects of the project's libraries define one
# function or variable. In one program the linker would keep one definition
# for both (a type's inline members, or whichever archive comes first), and
# the other file's code would run on memory laid out for something else.
#
#   confere-definicoes.py --raiz DIR [--selo ARQUIVO] [--nm NM] [biblioteca.a ...]
#
# Types: every .h/.cpp below DIR that git (or, outside a checkout, the
# folder) lists; a type in an unnamed namespace, a class or a function body
# is the file's own. Symbols: the strong definitions `nm` lists in the
# libraries named (inline functions, templates and vtables are weak and may
# stand in many objects). On success writes the seal file, if named.
import argparse, collections, os, re, subprocess, sys

PALAVRAS_TIPO = {'class', 'struct', 'union', 'enum'}
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"'
                    r"|'(?:\\.|[^'\\\n])*'|::|[{};<>()=,:\[\]]|[A-Za-z_][A-Za-z0-9_]*|\S", re.S)


def fontes(raiz):
    try:
        saida = subprocess.run(['git', '-C', raiz, 'ls-files', '--cached', '--others', '--exclude-standard',
                                '*.h', '*.hpp', '*.cpp', '*.cc'], capture_output=True, text=True, check=True).stdout
        arquivos = saida.split()
    except (OSError, subprocess.CalledProcessError):
        arquivos = []
        for pasta, subpastas, nomes in os.walk(raiz):
            subpastas[:] = [s for s in subpastas if not s.startswith(('.', 'build'))]
            arquivos += [os.path.relpath(os.path.join(pasta, n), raiz) for n in nomes
                         if n.endswith(('.h', '.hpp', '.cpp', '.cc'))]
    return sorted(a for a in arquivos if not a.startswith(('build', '.')) and os.path.isfile(os.path.join(raiz, a)))


def tipos_definidos(texto):
    """Qualified names of the types a file defines at namespace scope."""
    texto = re.sub(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', '', texto, flags=re.M)
    pilha = []        # per open brace: ('ns', name) | ('anon', None) | ('ext', None) | ('outro', None)
    comando = []      # tokens since the last ; { }
    achados = []
    for m in TOKENS.finditer(texto):
        t = m.group(0)
        if t.startswith(('//', '/*', '"', "'", 'R"')):
            continue
        if t == '{':
            pilha.append(abre_escopo(comando, pilha, achados))
            comando = []
        elif t == '}':
            if pilha:
                pilha.pop()
            comando = []
        elif t == ';':
            comando = []
        else:
            comando.append(t)
    return achados


def abre_escopo(comando, pilha, achados):
    if 'namespace' in comando:
        i = comando.index('namespace')
        nomes = [x for x in comando[i + 1:] if x not in ('::', 'inline') and re.match(r'[A-Za-z_]', x)]
        return ('ns', '::'.join(nomes)) if nomes else ('anon', None)
    if comando[:1] == ['extern'] and len(comando) == 2:
        return ('ext', None)
    # class-head: [template <...>] class|struct|union|enum [class|struct] [MACRO|[[...]]] Name [final] [: ...]
    i = 0
    if comando[:1] == ['template']:
        profundidade, i = 0, 1
        while i < len(comando):
            if comando[i] == '<':
                profundidade += 1
            elif comando[i] == '>':
                profundidade -= 1
                if profundidade == 0:
                    i += 1
                    break
            i += 1
    if i < len(comando) and comando[i] in PALAVRAS_TIPO and '(' not in comando[i:i + 3] and '=' not in comando:
        j = i + 1
        if comando[i] == 'enum' and j < len(comando) and comando[j] in ('class', 'struct'):
            j += 1
        while j < len(comando) and (re.fullmatch(r'[A-Z][A-Z0-9_]+', comando[j]) or comando[j] in ('[', ']', 'alignas')):
            j += 1
        if j < len(comando) and re.match(r'[A-Za-z_]', comando[j]) and comando[j + 1:j + 2] != ['<'] \
                and comando[j + 1:j + 2] != ['::']:
            if all(k in ('ns', 'ext') for k, _ in pilha):
                escopo = [n for k, n in pilha if k == 'ns']
                achados.append('::'.join(escopo + [comando[j]]))
        return ('outro', None)
    return ('outro', None)


def confere_tipos(raiz):
    onde = collections.defaultdict(set)
    for arquivo in fontes(raiz):
        try:
            texto = open(os.path.join(raiz, arquivo), encoding='utf-8', errors='replace').read()
        except OSError:
            continue
        for nome in tipos_definidos(texto):
            onde[nome].add(arquivo)
    # A header and its own source file may both speak of one type.
    raiz_do = lambda a: re.sub(r'\.(h|hpp|cpp|cc)$', '', a)
    return {n: sorted(a) for n, a in onde.items() if len({raiz_do(x) for x in a}) > 1}


def confere_simbolos(bibliotecas, nm):
    onde = collections.defaultdict(set)
    for biblioteca in bibliotecas:
        saida = subprocess.run([nm, '-A', '-C', '--defined-only', biblioteca], capture_output=True, text=True)
        if saida.returncode != 0:
            sys.exit(f'{nm} falhou em {biblioteca}: {saida.stderr.strip()}')
        for linha in saida.stdout.splitlines():
            m = re.match(r'(.*?):([^:]+\.o):\s*[0-9a-fA-F]*\s+([A-Za-z])\s+(.*)$', linha)
            if not m or m.group(3) not in 'TDBRG':
                continue
            onde[m.group(4)].add(f'{os.path.basename(m.group(1))}({m.group(2)})')
    return {s: sorted(o) for s, o in onde.items() if len(o) > 1}


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--raiz', required=True)
    p.add_argument('--selo')
    p.add_argument('--nm', default='nm')
    p.add_argument('bibliotecas', nargs='*')
    a = p.parse_args()
    erros = []
    for nome, arquivos in sorted(confere_tipos(a.raiz).items()):
        erros.append(f'tipo {nome} definido em {", ".join(arquivos)}')
    for simbolo, objetos in sorted(confere_simbolos(a.bibliotecas, a.nm).items()):
        erros.append(f'{simbolo} definido em {", ".join(objetos)}')
    if erros:
        print('Um nome, uma coisa: definições repetidas (ponha cada uma no espaço de nomes da sua pasta, '
              'ou num espaço sem nome quando só um arquivo a usa):', file=sys.stderr)
        for e in erros:
            print('  ' + e, file=sys.stderr)
        if a.selo and os.path.exists(a.selo):
            os.remove(a.selo)
        return 1
    if a.selo:
        with open(a.selo, 'w') as f:
            f.write('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
