#pragma once
// Another desk of the shop that runs a write transaction for a while, from
// a thread of its own on its own connection: the shop's write lock is held
// until it commits. A save of the desk under test waits for it, as on a
// busy but working server.
//
//   OutraMesaGravando outra(ServicoDeTeste(), baseServidor, 3000);
//   ASSERT_TRUE(outra.Travou());
//   ... the save waits the three seconds, then goes through

#include "nucleo/Banco.h"

#include <QThread>
#include <future>
#include <thread>
#include "schema/EspacoNomes.h"

namespace schema {

class OutraMesaGravando {
public:
    // Returns once the other desk holds the write lock (or failed to).
    OutraMesaGravando(const QString& servico, const QString& base, int duracaoMs)
    {
        std::promise<bool> travou;
        std::future<bool> pronta = travou.get_future();
        thread_ = std::thread([servico, base, duracaoMs, p = std::move(travou)]() mutable {
            Banco mesa;
            if (!mesa.AbreServidor(servico, base)) {
                p.set_value(false);
                return;
            }
            bool avisou = false;
            try {
                Transacao t(mesa);
                p.set_value(true);
                avisou = true;
                QThread::msleep(duracaoMs);
                t.Confirma();
            } catch (...) {
                if (!avisou)
                    p.set_value(false);
            }
        });
        travou_ = pronta.get();
    }
    ~OutraMesaGravando()
    {
        if (thread_.joinable())
            thread_.join();
    }
    OutraMesaGravando(const OutraMesaGravando&) = delete;
    OutraMesaGravando& operator=(const OutraMesaGravando&) = delete;

    bool Travou() const { return travou_; }

private:
    std::thread thread_;
    bool travou_ = false;
};

} // namespace schema
