#pragma once
// MDF-e through the document manager: the batch sending, the consultation by key, the stored XML and the
// situation a reply gives, the resolve and the discard, the closing, the added driver, the cancellation,
// the XML export and the e-mail of a manifest.
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "edoc/manager/cliente_manager.h"
#include "edoc/manager/gerador_mdfe.h"

namespace edoc::manager {

// One selected manifest.
struct MDFeSelecionado {
    int id_mdfe = 0;
    QString numero;
    QString chave;
    QString situacao;
    int formaEmissao = 1;
};

// The mode box of the manifest tab: code 2 "CONTINGENCIA", else 1 "NORMAL".
struct FormaEmissaoMDFe {
    int codigo = 1;
    QString descricao = "NORMAL";
    QString motivo;
};

// A driver added to authorised manifests (an employee with the driver function).
struct CondutorMDFe {
    QVariant id_entidade;
    QString nome;
    QString cpf;
};

class ServicoMDFe {
  public:
    // `auditoria` writes one row of the console's audit log (form "F_eDoc", action "insert").
    ServicoMDFe(ClienteManager& manager, ContextoNFe contexto, std::function<void(const QString&)> auditoria = {})
        : manager_(manager), contexto_(std::move(contexto)), auditoria_(std::move(auditoria)) {}

    // `enviarLoteMDFe`: one batch of the selection under one batch number; each reply line's key is
    // consulted and recorded. Raises on automatic numbering and on batch errors.
    TRetornoManager enviarLoteMDFe(const QList<MDFeSelecionado>& selecao, const FormaEmissaoMDFe& forma);
    void consultarMDFePorChave(const QString& chave, TRetornoManager& r, int id);
    // `tratarSituacaoRetornoMDFe`: the XML first, then the situation's setter.
    void tratarSituacaoRetornoMDFe(TRetornoManager& r, bool aposResolve);
    void gravarXmlMDFe(const TRetornoManager& r);
    void descartarMDFe(const QString& chave);
    // `resolverMDFe`: errors are logged in red and not raised.
    TRetornoManager resolverMDFe(int id, const QString& chave, const QString& numero);
    // `encerrarMDFe`: false when the manifest is not authorised (message shown, nothing posted); raises on a
    // failure after the transaction was rolled back.
    bool encerrarMDFe(int id);
    // `inserirCondutorMDFe` for one manifest: false when it is not authorised (message shown).
    bool inserirCondutorMDFe(int id, const CondutorMDFe& condutor);
    // `cancelarMDFe`: only an authorised manifest; 'P' before the request, 'C' on code 135; any other code
    // raises the manager's text and leaves 'P'.
    bool cancelarMDFe(int id, const QString& justificativa);
    // Path of the file written.
    QString exportarXmlMDFe(const QString& chave, const QString& pasta);
    // One request per address of the manifest's recipients and issuer; the number of requests sent.
    int enviarEmailMDFe(const QString& chave, int id, const QString& numero);
    // The PDF address of a manifest (`Url=1`).
    QString enderecoDamdfe(const QString& chave);
    QString mensagemRetorno;

    static void setarMDFeEmProcessamento(int id);
    static void setarSituacaoMDFeDigitacao(int id);
    void setarMDFeEncerrado(const TRetornoManager& r);
    // `exibirRetornoMDFe`: the result line and its colour.
    static std::pair<QString, QColor> linhaRetornoMDFe(const TRetornoManager& r);

    // The console's reading of replies; without it the line or the consultation is read as it stands.
    RegistrarRetorno registrarRetorno;

  private:
    void log(const QString& texto, CorLog cor = CorLog::Progresso) const {
        if (contexto_.log) contexto_.log(texto, cor);
    }
    void setarSituacaoMDFeCancelado(const QString& chave, int id);
    void registrar(int id, const QString& chave, TRetornoManager& r, bool consultar, const QString& modo,
                   const QString& linha);
    ClienteManager& manager_;
    ContextoNFe contexto_;
    std::function<void(const QString&)> auditoria_;
};

}  // namespace edoc::manager
