#pragma once
// The trip-monitoring console over the demo plant's load 7701 (company 1): the fake services on 127.0.0.1
// put in place of the demo APIs' addresses, the window created as the consoles create it, a fixed clock, a
// scripted prompter, and readers of the load's status and of the integration log.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <memory>

#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"
#include "tests/fakes/fake_monitoramento.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

// Texts as text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" | ").toStdString() << ']'; }

namespace monitoramento_test {

inline const QString kAplicacao = "321";
inline const QString kNamespace = "http://tempuri.org/";
inline const QString kPrefixo = "http://schemas.datacontract.org/2004/07/";

struct LinhaLog {
    QString recurso, identificador, situacao, envio, retorno, mensagem, chave;
    int resolve;
};

class Monitoramento : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<korva::test::TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        korva::overrideSetting("monitoramento/trafegus/aplicacao", kAplicacao);
        korva::overrideSetting("apisul/namespace", kNamespace);
        korva::overrideSetting("apisul/prefixoContrato", kPrefixo);
    }
    void TearDown() override {
        janela_.reset();
        for (const char* s : {"monitoramento/trafegus/aplicacao", "apisul/namespace", "apisul/prefixoContrato", "apisul/endereco"})
            korva::overrideSetting(s, QVariant());
        escopo.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }

    void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db->host().execute(sql, p);
    }
    QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        return db->host().scalar(sql, p);
    }
    // The base address of a demo API.
    void aponta(int api, const std::string& url) {
        executa("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = :A",
                {{"U", QString::fromStdString(url)}, {"A", api}});
    }
    void layout(const QString& letra) {
        executa("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = :L WHERE CODIGO_EMPRESA = 1", {{"L", letra}});
    }
    void status(const QString& s) {
        executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :S WHERE SEQUENCIAL_ROMANEIO = 7701",
                {{"S", s.isEmpty() ? QVariant() : QVariant(s)}});
    }
    QString status() {
        return valor("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString();
    }

    // The window for load 7701, shown, its clock at `agora`.
    TF_IntegracaoMonitoramentoViagens& janela() {
        janela_ = std::make_unique<TF_IntegracaoMonitoramentoViagens>();
        janela_->vCodigoEmpresa = 1;
        janela_->vSequencialRomaneio = 7701;
        janela_->relogio = [this] { return agora; };
        janela_->show();
        return *janela_;
    }
    QStringList linhas() const { return janela_->memoRetorno->lines().filter(QRegularExpression(".")); }

    std::vector<LinhaLog> log() {
        db::Query q;
        q.setSql("SELECT R.NOME_RECURSO, L.IDENTIFICADOR, L.SITUACAO, L.JSON_ENVIO, L.JSON_RETORNO, L.MENSAGEM_RETORNO,\n"
                 "       L.CHAVE, L.RESOLVE_INTEGRACAO\n"
                 "  FROM KORVA_MAT.INTEGRACAO_LOG L\n"
                 "  JOIN KORVA_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO\n"
                 " ORDER BY L.ID_INTEGRACAO_LOG");
        q.open();
        std::vector<LinhaLog> out;
        for (; !q.eof(); q.next())
            out.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                           q.field(4).asString(), q.field(5).asString(), q.field(6).asString(),
                           int(q.field(7).asInteger())});
        return out;
    }
    QStringList identificadores() {
        QStringList out;
        for (const LinhaLog& l : log()) out << l.identificador;
        return out;
    }

    std::unique_ptr<korva::test::TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
    QDateTime agora = QDateTime(QDate(2024, 3, 11), QTime(8, 0, 0));
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> janela_;
};

// Company 1 on Ravex ('X'), its demo API 63 pointed at a Ravex fake.
class MonitoramentoRavex : public Monitoramento {
  protected:
    void SetUp() override {
        Monitoramento::SetUp();
        ravex = std::make_unique<fakes::FakeRavexToken>("frigovale", "trocar-senha");
        aponta(63, ravex->url());
        layout("X");
    }
    // The body of the n-th request of that method and path.
    net::Json corpo(const std::string& chamada, int n = 0) {
        for (const auto& r : ravex->requests())
            if (r.method + " " + r.path == chamada && n-- == 0) return net::parseJson(QByteArray::fromStdString(r.body));
        ADD_FAILURE() << "not sent: " << chamada;
        return {};
    }
    std::unique_ptr<fakes::FakeRavexToken> ravex;
};

}  // namespace monitoramento_test
