#pragma once
// Correction letters of an authorised NF-e: the list of the note's letters, the send of a new one, its
// mailing to the recipient, preview and print. TF_CartaCorrecaoEletronicaBase holds what both emission
// modes share (the window, the list, the numbering and the stored rows); TF_CartaCorrecaoEletronica works
// through the document manager, TF_CartaCorrecaoEletronicaComponente through the NF-e component.
#include <QColor>
#include <QMap>
#include <functional>

#include "edoc/control/controle_tipo_documento.h"
#include "framework/entry_grid5.h"

namespace edoc::manager {
class ClienteManager;
}
namespace ui {
class Label;
}

// What a letters window keeps of its last send and mailing (each mode has its own).
struct EstadoCCe {
    QString situacao;
    QString mensagem;
    QString protocolo;
    QString aposProtocolo;
    QString cStat;
    bool statusEmail = false;
};

class TF_CartaCorrecaoEletronicaBase : public TF_EntryGrid5, public IImplementsCCe {
    Q_OBJECT
public:
    TF_CartaCorrecaoEletronicaBase(QWidget* owner, const QString& name, EstadoCCe& estado);
    ~TF_CartaCorrecaoEletronicaBase() override;

    ui::DBGrid* DBGrid1 = nullptr;
    ui::Label* lblNota = nullptr;
    ui::Label* lblCodigoEntidade = nullptr;
    ui::Label* lblDataSaidaEntrada = nullptr;
    ui::MenuItem* ReenviarEmail1 = nullptr;
    ui::MenuItem* Preview1 = nullptr;
    db::Query* Q_NFe = nullptr;
    db::Query* Q_buscaEvento = nullptr;
    db::Query* Q_Parametros = nullptr;
    db::Query* Q_DadosEmail = nullptr;
    db::Query* Q_UsuarioPreferencias = nullptr;
    qint16 idEvento = 0;

    void gerenciarCCE(int id_nota_fiscal, qint16& qtdeCCe) override;
    void enviarCCE(double, QString&, bool&) override {}
    QString getcStat() const { return estado_.cStat; }
    bool getcStatusEmail() const { return estado_.statusEmail; }

    void FormShow() override;
    void B_NovoClick() override;
    // Re-send of the mail.
    void B_Pesquisa_PrincipalClick();

    // Progress line in the entry window's log.
    void exibirLog(const QString& texto, const QColor& cor = Qt::black);

    int empresa() const;
    QString chaveNota() const;
    // Print, re-send and preview only on a letter row.
    void aplicaRegraBotoes();

    // "ç" becomes "c", letters, digits, blanks and the listed signs stay, a carriage return becomes two
    // blanks, everything else (line feed, tab, apostrophe, backslash, ...) is dropped.
    static QString removeCaracteresEnter(const QString& texto);

    // The next sequence number of the note's letters: past the stored letters and past any number the
    // authority already refused as a duplicate or accepted without the row being stored.
    qint16 proximoEvento();
    static void lembraSequenciaUsada(int idNotaFiscal, int sequencia);
    static void esqueceSequenciasUsadas();  // module unload

protected:
    // Inserts the letter in a transaction the caller commits or rolls back; returns its key.
    double insereCarta(const QString& texto, const QString& xml, const QVariant& protocolo);
    // The last mailing's time and user on the current letter.
    void marcaEmail();
    void reabreLista(double idCarta);
    // After the letter is stored: the list shows it, its mail goes out (a failed mailing only shows in the
    // log) and the entry controls come back.
    void cartaRegistrada(double idCarta);
    // Runs a transmission; on a failure the entry controls come back, the error goes to the log and a
    // message points to it; an abort is passed on.
    void transmite(const std::function<void()>& envio);
    EstadoCCe& estado_;
    int idNotaFiscal_ = 0;

private:
    static QMap<int, int>& sequenciasUsadas();
};

class TF_CartaCorrecaoEletronica : public TF_CartaCorrecaoEletronicaBase {
    Q_OBJECT
public:
    explicit TF_CartaCorrecaoEletronica(QWidget* owner = nullptr);
    ~TF_CartaCorrecaoEletronica() override;

    void enviarCCE(QObject* Sender) override;
    using TF_CartaCorrecaoEletronicaBase::enviarCCE;
    void EnviarXMLCCeDestinatario(bool reenviandoEmail) override;
    void SetParametroMensageiro(const QString&) override {}

    void B_FiltroClick() override;  // preview
    void B_PrintClick() override;   // print window

    // The manager of the note's company (address, credentials, delimiter) and its HTTP client.
    edoc::manager::ClienteManager& setarParametrosCookie();
    edoc::manager::ClienteManager& conexao() { return *conexao_; }

private:
    void validaRetorno(const QString& resposta, const QString& tipo);
    std::unique_ptr<edoc::manager::ClienteManager> conexao_;
};

extern TF_CartaCorrecaoEletronica* F_CartaCorrecaoEletronica;
EstadoCCe& estadoCCeManager();
