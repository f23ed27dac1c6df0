#pragma once
// CT-e through the document manager: the batch or single sending, the consultation by key, the stored
// XML, the situation a reply gives, the resolve and the discard.
#include <QList>
#include <QString>
#include <functional>

#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/gerador_cte.h"

namespace edoc::manager {

// One selected CT-e (`Q_CTeSelecionado`).
struct CTeSelecionado {
    int id_cte = 0;
    QString numero;
    QString chave;
};

// The mode box's emission form.
struct FormaEmissaoCTe {
    int codigo = 1;
    QString descricao = "Normal";
    QString motivo;
};

class ServicoCTe {
  public:
    ServicoCTe(ClienteManager& manager, ContextoNFe contexto) : manager_(manager), contexto_(std::move(contexto)) {}

    // `enviarLoteCTe`: layout "4.00" one request per selected CT-e in the grid's order (rows matched by id),
    // any other layout one batch; nothing is posted when no CT-e passed its checks.
    TRetornoManager enviarLoteCTe(const QList<CTeSelecionado>& selecao, const QList<int>& ordemGrade,
                                  const FormaEmissaoCTe& forma);
    void consultarCTePorChave(const QString& chave, TRetornoManager& r, int id);
    void gravarXmlCTe(const TRetornoManager& r);
    void tratarSituacaoRetornoCTe(TRetornoManager& r, bool descartar);
    void descartarCTe(const QString& chave);
    // `resolverCTe`: a failure of one CT-e is logged in red and not raised, so a run goes on to the next.
    TRetornoManager resolverCTe(int id, const QString& chave, const QString& numero);

    // `cancelarCTe`: an authorised CT-e not carried by a live manifest is cancelled in the database and
    // at the manager in one transaction; codes 101 and 135 are accepted, any other undoes the database
    // step and raises the manager's text. A refusal is a warning dialog; false when nothing was done.
    bool cancelarCTe(int id, const QString& justificativa);
    // A receivable the CT-e billed has something received: the CT-e cannot be cancelled.
    static bool possuiTituloRecebidoCTe(int id);
    // `setarSituacaoCTeCancelado`: the cancellation date and event XML from the manager; kind "R" also
    // runs the database cancellation.
    void setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, int id);
    QString mensagemRetorno;

    // The console's reading of replies; without it the line or the consultation is read as it stands.
    RegistrarRetorno registrarRetorno;
    // The console's check of a reply for a paralysed service, which logs the paralysis itself.
    std::function<bool(const QString& resposta)> servicoParalisado;

  private:
    void log(const QString& texto, CorLog cor = CorLog::Progresso) const {
        if (contexto_.log) contexto_.log(texto, cor);
    }
    bool prepararCTe(TCTe& cte, const QString& doc, const FormaEmissaoCTe& forma, QStringList& texto);
    void registrar(int id, const QString& chave, TRetornoManager& r, bool consultar, const QString& modo,
                   const QString& linha);
    // `exibirRetornoCTe`: the result line in its colour.
    void exibirRetornoCTe(const TRetornoManager& r, const QString& numero) const;
    ClienteManager& manager_;
    ContextoNFe contexto_;
};

}  // namespace edoc::manager
