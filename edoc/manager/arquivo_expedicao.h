#pragma once
// Customers' shipping files: for each note of a load whose customer asked for it, the shipment's data
// written in the customer's layout (fixed width, separated by ",", ";" or "|", CSV with a header, or JSON)
// and queued as an e-mail with the file attached in the notification table.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {
class Database;
class Query;
}  // namespace db

namespace edoc::manager {

// One note of the selection.
struct NotaExpedicao {
    double idNota = 0;
    double idEntidadeDest = 0;
    QString nomeDest;
    int codigoEmpresa = 0;
    QString numeroDocumento;
    QString numeroPedido;  // replaces <NUMERO_PEDIDO> in the mail's subject and text
};

class TArquivoExpedicao {
  public:
    // `log` writes a line in the console's log pane, red when asked.
    TArquivoExpedicao(db::Database& banco, std::function<void(const QString&, bool vermelho)> log);

    void enviarArquivosExpedicao(const QList<NotaExpedicao>& notas);
    // Builds and queues the file of one note with the given layout; false when nothing was queued.
    bool gerarArquivoExpedicao(const NotaExpedicao& nota, int idLayout);
    QString formatoLayoutExpedicao(int idLayout);

    // The value helpers, evaluated by the database.
    QString formatarNumeroLayout(const QString& mascara, const QVariant& numero);
    QString formatarDataHoraLayout(const QString& valor, const QString& mascara);
    QString completarTextoLayout(const QString& mascara, const QString& valor);

    bool FcontrolaExibicaoMSGExpedicao = false;
    bool vExisteAutoTexto = false;

  private:
    struct Campo {
        QString campo, descricao, mascara;
    };
    QList<Campo> camposLayout(int idLayout);
    QStringList linhasArquivo(db::Query& dados, const QList<Campo>& campos, const QString& formato);
    QString valor(db::Query& dados, int n, const Campo& campo, const QString& formato, bool regraA);
    QString passoData(const QString& valor, const QString& mascara, bool fixo, bool comMascaraEdicao);
    void erro(const QString& texto);
    void notificarArquivoExpedicao(const QString& arquivo, const QString& endereco,
                                   const NotaExpedicao& nota);

    db::Database& banco_;
    std::function<void(const QString&, bool)> log_;
    QString campoEmMaos_;
};

}  // namespace edoc::manager
