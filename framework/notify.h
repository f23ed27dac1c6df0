#pragma once
// The notification composer. Mail is not sent by the modules: each message is written as a row of
// KORVA.NOTIFICACAO (attached files as rows of KORVA.NOTIFICACAO_ANEXO) that the mail service outside the
// system picks up. Shown, the window lets the user choose sender, recipients, subject, message and
// attachments; hidden, `notificar` writes messages other windows built. Subject and message may hold
// placeholders ("tags") replaced per recipient.
#include "framework/form5.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class QTreeWidget;

namespace ui {
class GridView;
}

class TTag {
public:
    QVariant variavel;  // the placeholder, conventionally in angle brackets ("<EMPRESA_CNPJ>")
    QVariant valor;
};

class TEntidade {
public:
    QVariant idEntidade;
    QList<std::shared_ptr<TTag>> ListaTags;  // text of each entry: its placeholder
    bool adicionarTag(std::shared_ptr<TTag> tag);
    bool adicionarTag(const QVariant& variavel, const QVariant& valor);
};

class TAnexo {
public:
    QString nomeArquivo;     // without folder
    QString caminhoArquivo;  // full path
    QString tamanhoArquivo;  // size as shown
    QVariant idEntidade;     // 0 or unset: for every recipient; otherwise only for that entity
};

// One message.
class TNotificacoes {
public:
    QVariant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    QList<std::shared_ptr<TAnexo>> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using ListaEntidades = QList<std::shared_ptr<TEntidade>>;
using ListaNotificacoes = QList<std::shared_ptr<TNotificacoes>>;

class TF_Notify : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* owner = nullptr);
    ~TF_Notify() override;

    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela, const ListaEntidades& ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
    void removerAnexo(const QString& arquivo);
    // Writes every message with its attachments in one transaction: all of them, or (after an error dialog
    // naming what failed) none. True when everything was written.
    bool notificar(const ListaNotificacoes& pListaNotificacoes);
    bool validarListaDeEmail(const ListaNotificacoes& pListaNotificacoes);
    static QString SubstituiVariavelMensagem(const QList<std::shared_ptr<TTag>>& ListaTags,
                                             const QString& mensagemOriginal);
    static QString getTamanhoArquivoFormatado(const QString& Caminho);
    static qint64 TamanhoArquivoBytes(const QString& arquivo);
    void alimentarGridDestinatario(const ListaEntidades& ListaEntidade);
    void alimentarListaNotificacoes();
    static bool validarEmail(const QString& email);

    // Opens an attached document with the desktop's handler (replaceable for tests).
    static std::function<bool(const QString& path)> abrirDocumento;
    // Programs and scripts are never opened from the attachment list.
    static bool arquivoExecutavel(const QString& path);

    // The message built last.
    ListaNotificacoes notificacoes;
    QList<std::shared_ptr<TAnexo>> listaAnexos;
    ListaEntidades ListaEntidadesChamador;

    // Components.
    ui::SpeedButton* btnEnviar;
    ui::Panel* pnlRemetente;
    ui::Label* lblRemetente;
    ui::ComboBox* cmbRemetente;
    ui::Panel* pnlDados;
    ui::Edit* edtAssunto;
    ui::SpeedButton* btnLocalizarAssunto;
    ui::Memo* meMensagens;
    ui::GroupBox* grpDestinatarios;
    ui::GridView* grdDestinatario;
    ui::SpeedButton* btnEmailDestinatario;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::Panel* pnlAnexo;
    QTreeWidget* lvAnexos;
    ui::SpeedButton* btnAnexarArquivo;
    ui::SpeedButton* btnRemoverAnexo;

    db::Query qryRemetente;
    db::Query qryDestinatario;
    db::DataSource dsDestinatario;

    void btnEnviarClick();
    void btnEmailDestinatarioClick();
    void btnLocalizarAssuntoClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void btnAnexarArquivoClick();
    void btnRemoverAnexoClick();
    void lvAnexosDblClick();

private:
    void registrarEmailsEntidade();
    bool existeDestinatarioSelecionado();
    void marcarDestinatarios(const std::function<int(int)>& novoValor);
    void listarAnexo(const TAnexo& anexo);
    QString tipoEmailProcesso() const;

    db::UpdateSql updDestinatario;
    double idProcesso_ = 0;
    QString tabela_;
    double codigoEmpresa_ = 0;
};

