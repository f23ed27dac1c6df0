#pragma once
// Service notes (NFS-e) through the document manager: the RPS text of a note in its two layouts (the
// manager's standard one and Birigui's, with invoices and service lines), the batch send with the key the
// user types for each RPS, resolve, discard and the e-mails. The console supplies what belongs to it
// through `PortaNFSe`: its log pane, the key dialog and the setters of the notes' situation.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "edoc/manager/cliente_manager.h"
#include "framework/korva_documentos.h"

namespace edoc::manager {

// One selected service note.
struct NotaNFSe {
    double id = 0;
    QString numero, serie, situacao;
    QString nomeDest;
    double idEntidadeDest = 0;
};
// The service notes selected under key 1 of KORVA.CLAUSULA_IN, in number order, with their addressee.
QList<NotaNFSe> notasNFSeSelecionadas();

struct PortaNFSe {
    std::function<void(const QString&, const QColor&)> log;
    // The key dialog for the RPS of that number (modal; the dialog writes the key at the manager).
    std::function<void(const QString& numero)> informaChave;
    std::function<void(double)> emProcessamento, emDigitacao, denegada;
    std::function<void(const TRetornoManager&)> autorizada;
    std::function<void(double id, const QString& chave, const QString& protocolo, const QString& data)> cancelada;
    std::function<void(const TRetornoManager&)> exibirRetorno;
    // The printer line's value ("" for none): the user's preferred e-document printer.
    std::function<QString()> impressora;
};

class TServicoNFSe {
  public:
    TServicoNFSe(ClienteManager& manager, PortaNFSe porta);

    // The Birigui layout: the company's city is "BIRIGUI" in any letter case, as the tag queries compare.
    bool variantBirigui() const;

    // `gerarNFSe`: "INCLUIRRPS" .. "SALVARRPS" and, for Birigui, the invoices and service lines; stored in
    // the note's TX2 column.
    QStringList gerarNFSe(double idNota);
    // `enviarLoteNFSe`: the batch of the notes, each set in processing first, posted to "nfse/envia" and its
    // reply read line by line.
    void enviarLoteNFSe(const QList<NotaNFSe>& notas);
    // `resolverNFSe`: each note consulted by integration id, else by number and series; not found: typing.
    void resolverNFSe(const QList<NotaNFSe>& notas);
    // `enviarEmailNFSe` for each note; a failure stops that note's remaining addresses.
    void gerenciaEnvioemailsNFSe(const QList<NotaNFSe>& notas);
    // Refuses (warning and silent abort) a selection holding a note neither authorised nor cancelled, or
    // none.
    static void verificaSelecaoReenviarEmailNFSe(const QList<NotaNFSe>& notas);

    TRetornoManager lerRetornoNFSe(const QString& linha) const;
    void tratarSituacaoNFSe(const TRetornoManager& retorno);
    QString consultarNFSePorHandle(const QString& handle);
    QString consultarNFSePorIntegracao(const QString& id);
    QString consultarNFSePorRps(const QString& cnpj, const QString& numero, const QString& serie);
    QString consultarNFSeExistente(const QString& linha);
    static bool nfseLocalizada(const QString& resposta);
    QString buscarHandleNFSe(double id);
    void descartarNFSe(double id);
    void enviarEmailNFSe(const NotaNFSe& nota);

  private:
    void log(const QString& texto, const QColor& cor = Qt::black) const;
    ClienteManager& manager_;
    PortaNFSe porta_;
};

}  // namespace edoc::manager
