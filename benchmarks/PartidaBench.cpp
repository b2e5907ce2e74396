// The start-up: from starting Norvat on a shop to its login window's first
// paint (and Kasslo to its till window's), against an empty Qt Widgets window
// built and timed the same way, the programs taking turns; medians.
//
//   bench_partida <Norvat.mdb> [vezes]
//
// The programs run on the offscreen platform from a folder of their own
// whose Norvat.ini names the shop's folder as a workstation's does: the shop
// is only read (a workstation neither upgrades it nor clears its folder).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long Agora()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts <programa> and waits for the clock it prints when its first window
// paints: the time from the start, in ms, or -1 when it printed none.
double MedeUma(const std::string& programa, const std::vector<std::string>& ambiente)
{
    int canal[2];
    if (pipe(canal) != 0)
        return -1;
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, canal[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acoes, canal[0]);
    posix_spawn_file_actions_addclose(&acoes, canal[1]);
    std::vector<char*> env;
    for (const std::string& e : ambiente)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    char* args[] = {const_cast<char*>(programa.c_str()), nullptr};
    pid_t pid = 0;
    const long long inicio = Agora();
    const int erro = posix_spawn(&pid, programa.c_str(), &acoes, nullptr, args, env.data());
    posix_spawn_file_actions_destroy(&acoes);
    close(canal[1]);
    if (erro != 0) {
        close(canal[0]);
        return -1;
    }
    std::string saida;
    char bloco[256];
    ssize_t n;
    while ((n = read(canal[0], bloco, sizeof bloco)) > 0)
        saida.append(bloco, size_t(n));
    close(canal[0]);
    int estado = 0;
    waitpid(pid, &estado, 0);
    // The clock is the last line the program wrote.
    while (!saida.empty() && saida.back() == '\n')
        saida.pop_back();
    const size_t linha = saida.rfind('\n');
    const std::string ultima = linha == std::string::npos ? saida : saida.substr(linha + 1);
    char* fim = nullptr;
    const long long pintou = std::strtoll(ultima.c_str(), &fim, 10);
    if (ultima.empty() || *fim != '\0' || pintou < inicio)
        return -1;
    return double(pintou - inicio) / 1e6;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <Norvat.mdb> [vezes]\n", argv[0]);
        return 2;
    }
    const fs::path banco = fs::absolute(argv[1]);
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    if (!fs::is_regular_file(banco)) {
        std::fprintf(stderr, "%s: não encontrado\n", banco.c_str());
        return 2;
    }
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();

    // The program folder: Norvat.ini only; the lock against a second copy
    // is made there too.
    std::string modelo = (fs::temp_directory_path() / "bench-partida-XXXXXX").string();
    if (!mkdtemp(modelo.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path pasta = modelo;
    std::ofstream(pasta / "Norvat.ini") << "[Local]\r\nServidor=False\r\nCaminho=" << banco.parent_path().string()
                                         << "\r\n";

    std::vector<std::string> ambiente;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("NORVAT_", 0) != 0)
            ambiente.push_back(v);
    }
    ambiente.push_back("QT_QPA_PLATFORM=offscreen");
    ambiente.push_back("NORVAT_MEDE_PARTIDA=1");
    ambiente.push_back("NORVAT_PASTA=" + pasta.string());

    int falhas = 0;
    for (const char* nome : {"Norvat", "Kasslo"}) {
        const std::string programa = (bin / nome).string();
        const std::string vazia = (bin / "janela_vazia").string();
        if (!fs::exists(programa))
            continue;
        std::vector<double> tempos, vazios;
        // One unmeasured start of each warms the file cache.
        MedeUma(programa, ambiente);
        MedeUma(vazia, ambiente);
        for (int i = 0; i < vezes; ++i) {
            // Taking turns, each one first every other round.
            for (int j = 0; j < 2; ++j) {
                const bool doPrograma = (i + j) % 2 == 0;
                const double ms = MedeUma(doPrograma ? programa : vazia, ambiente);
                if (ms < 0) {
                    std::fprintf(stderr, "%s: a janela não foi mostrada\n", doPrograma ? nome : "janela_vazia");
                    ++falhas;
                    continue;
                }
                (doPrograma ? tempos : vazios).push_back(ms);
            }
        }
        if (tempos.empty() || vazios.empty())
            continue;
        const double p = Mediana(tempos), v = Mediana(vazios);
        std::string minusculo = nome;
        minusculo[0] = char(std::tolower(minusculo[0]));
        std::printf("partida %s: mediana %.1f ms janela vazia %.1f ms diferenca %.1f ms\n", minusculo.c_str(), p, v,
                    p - v);
        std::fflush(stdout);
    }
    fs::remove_all(pasta);
    return falhas ? 1 : 0;
}
