#pragma once
// The programs run as real processes: descriptors as a service manager may leave them, signals as a
// logout or Ctrl+C sends them, standard error read back from a file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

struct Processo {
    pid_t pid = -1;
    std::string programa;
    std::string arquivoErros;

    // args[0] is the program; fechaSaida: starts it with descriptor 1 closed; env: "NOME=valor" added.
    Processo(const std::vector<std::string>& args, const std::string& pasta, bool fechaSaida = false,
             const std::vector<std::string>& env = {}) {
        static int n = 0;
        programa = args.at(0);
        arquivoErros = pasta + "/stderr-" + std::to_string(++n) + ".txt";
        pid = ::fork();
        if (pid != 0) return;
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        const int err = ::open(arquivoErros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::close(err);
        if (fechaSaida) ::close(1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    // True once the program (not the test's copy before exec) has loaded the database client, so it
    // is past its own start-up.
    bool carregouCliente() const {
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        std::stringstream s;
        s << maps.rdbuf();
        return s.str().find(programa) != std::string::npos && s.str().find("libfbclient") != std::string::npos;
    }
    void esperaCliente() const {
        for (int i = 0; i < 600 && !carregouCliente(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // The exit status (128 + n for a process killed by signal n); waits at most `limite` seconds,
    // then kills it and fails.
    int espera(int limite = 60) {
        for (int i = 0; i < limite * 20; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
        ADD_FAILURE() << "o processo não terminou em " << limite << " s";
        return -1;
    }
    std::string erros() const {
        std::ifstream in(arquivoErros);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    ~Processo() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};
