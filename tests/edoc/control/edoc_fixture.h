#pragma once
// Set-up shared by the e-document control tests: a fresh database with the demo plant (company 1 works
// through the document manager, company 2 through the fiscal-document components), the scripted prompter,
// a host-program folder of the test's own and a recording stand-in for the fiscal-document service.
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/controle_tipo_documento.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/modal.h"
#include "framework/korva_documentos.h"
#include "tests/edoc/grade_marcada.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace korva::test {

// Answers like the components do and records every call; `falha` makes the next call raise.
class ServicoFiscalDuplo : public ServicoFiscal {
public:
    QStringList chamadas;
    QString respostaConsulta, respostaCCe, respostaInutilizacao;
    QString falha;
    QList<EmailSettings> emails;
    QList<QStringList> anexos;
    QString ultimaCorrecao;
    int ultimaSequencia = 0;
    QString ultimoCnpj;

    void checaFalha() {
        if (!falha.isEmpty()) {
            const QString f = falha;
            falha.clear();
            throw std::runtime_error(f.toStdString());
        }
    }
    QString ConsultarNF(const ComponenteFiscal& c, const QString& chave) override {
        chamadas << "ConsultarNF " + chave;
        ultimoCnpj = c.CNPJ;
        checaFalha();
        return respostaConsulta;
    }
    QString EnviarCCe(const ComponenteFiscal&, const QString& chave, const QString& correcao, const QString& fuso,
                      int sequencia, const QString& lote, const QString& orgao, const QString&) override {
        chamadas << QString("EnviarCCe %1 %2 %3 %4 %5").arg(chave).arg(sequencia).arg(fuso, lote, orgao);
        ultimaCorrecao = correcao;
        ultimaSequencia = sequencia;
        checaFalha();
        return respostaCCe;
    }
    void ExportarCCe(const ComponenteFiscal&, const QString& xml, const QString& pdf) override {
        chamadas << "ExportarCCe " + QFileInfo(pdf).fileName();
        checaFalha();
        escrevePdf(pdf, xml);
    }
    void EnviarNotaDestinatarioAnexos(const ComponenteFiscal&, const EmailSettings& e, const QStringList& a) override {
        chamadas << "Email " + e.EmailDestinatario;
        checaFalha();
        emails << e;
        anexos << a;
    }
    void ExportarDanfe(const ComponenteFiscal&, const QString&, const QString& xml, const QString& pdf,
                       const QString& modelo) override {
        chamadas << "ExportarDanfe " + QFileInfo(pdf).fileName() + " " + QFileInfo(modelo).fileName();
        checaFalha();
        if (xml.trimmed().isEmpty()) throw std::runtime_error("XML da NFe vazio");
        escrevePdf(pdf, xml);
    }
    QString InutilizarNF(const ComponenteFiscal&, const QString& ano, const QString& cnpj, const QString& modelo,
                         const QString& serie, const QString& ini, const QString& fim, const QString& just) override {
        chamadas << QStringList{"InutilizarNF", ano, cnpj, modelo, serie, ini, fim, just}.join(' ');
        checaFalha();
        return respostaInutilizacao;
    }
    QString respostaCancelamento;
    QString CancelarNF(const ComponenteFiscal&, const QString& chave, const QString& protocolo, const QString& just,
                       const QString&, int sequencia, const QString& fuso) override {
        chamadas << QStringList{"CancelarNF", chave, protocolo, just, QString::number(sequencia), fuso}.join(' ');
        checaFalha();
        return respostaCancelamento;
    }
    static void escrevePdf(const QString& caminho, const QString& texto);
};

// A local port nothing listens on: one the system just handed out and was let go again.
inline int portaFechada() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = 0;
    socklen_t tamanho = sizeof endereco;
    ::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    ::close(s);
    return ntohs(endereco.sin_port);
}

class EdocTest : public UiTest {
protected:
    void SetUp() override {
        db_ = std::make_unique<TempDatabase>();
        UiTest::SetUp();
        // No document manager for these tests, whatever runs on the demo's port meanwhile.
        db_->host().execute("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = :P, XML_PORTA = :P", {{"P", portaFechada()}});
        DefinePastaProgramaHost(host_.path());
        servico = std::make_shared<ServicoFiscalDuplo>();
        DefineServicoFiscal(servico);
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + " " + arquivo;
            return true;
        });
    }
    void TearDown() override {
        DefineAbridorArquivos({});
        DefineServicoFiscal(nullptr);
        DefinePastaProgramaHost({});
        LimparParametrosEdoc();
        UiTest::TearDown();
        db_.reset();
    }

    db::Connection& sessao() { return db_->host(); }
    QVariant valor(const QString& sql) { return sessao().scalar(sql); }
    qint64 contagem(const QString& sql) { return sessao().scalar(sql).toLongLong(); }
    void executa(const QString& sql) { sessao().execute(sql); }

    // The manager console opened on its CT-e tab over the CT-e `console` was given (the caller's list), those
    // ticked in the grid and "Documentos" pressed; `janela` runs in the documents window, which is then cancelled.
    void documentosDoCTe(TF_eDoc& console, const std::function<void(ui::Form&)>& janela) {
        const QList<double> ctes = console.ctesSelecionados();
        LimpaClausulaIn(15);
        for (double id : ctes) InsereClausulaIn(15, id);
        ui::ModalDriver driver;
        driver.on("F_eDocImpressaoDocumentos", [&](ui::Form& f) {
            janela(f);
            return int(ui::mrCancel);
        });
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            marcaNaGrade(c.cxGridDBTCTeAvulso, "ID_CTE", ctes);
            korva::test::press(c.btnDocumentos);
            return int(ui::mrOk);
        });
        console.gerenciarCTe();
    }

    // Writes a file into the host program's folder.
    QString arquivoHost(const QString& nome, const QString& conteudo) {
        const QString caminho = QDir(host_.path()).filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo.toUtf8());
        return caminho;
    }

    std::unique_ptr<TempDatabase> db_;
    QTemporaryDir host_;
    std::shared_ptr<ServicoFiscalDuplo> servico;
    QStringList abertos;
};

}  // namespace korva::test
