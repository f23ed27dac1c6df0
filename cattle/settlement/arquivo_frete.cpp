#include "cattle/settlement/arquivo_frete.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/net/text_codec.h"
#include "platform/ui/prompter.h"

QString SqlExportacaoFrete() {
    return "SELECT NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.NOTA_ENTRADA, TRUNC(NOTA_ENTRADA.DATA_EMISSAO) AS EMISSAO,\n"
           "       NOTA_ENTRADA.TOTAL_PRODUTOS, SUM(NVL(NOTA_ENTRADA.VALOR_TOTAL, 0)) OVER () AS VALOR_TOTAL,\n"
           "       (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_PEC.ITEM_DESCRICAO_NOTA I\n"
           "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) AS QUANTIDADE,\n"
           "       NOTA_ENTRADA.ESPECIE_VOLUMES, DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C', '1', '2') AS FRETE_CONTA,\n"
           "       SUM(NVL(NOTA_ENTRADA.PESO_LIQUIDO, 0)) OVER () AS PESO_LIQUIDO,\n"
           "       F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.ENDERECO || ' ' || F.NUMERO AS ENDERECO, F.BAIRRO, F.CIDADE,\n"
           "       DECODE(F.UF, 'EX', NULL, F.CGC) AS CGC, DECODE(F.UF, 'EX', NULL, F.INSCRICAO_ESTADUAL) AS INSCRICAO,\n"
           "       DECODE(F.UF, 'EX', NULL, F.TELEFONE) AS TELEFONE, DECODE(F.UF, 'EX', NULL, F.UF) AS UF,\n"
           "       T.UF AS UF_TRANSPORTADORA, T.CIDADE AS CIDADE_TRANSPORTADORA, NOTA_ENTRADA.PLACA_VEICULO\n"
           "  FROM KORVA_MAT.NOTA_ENTRADA NOTA_ENTRADA\n"
           "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NOTA_ENTRADA.CODIGO_FORNECEDOR\n"
           "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA\n"
           " WHERE 1 = 1";
}

QString PastaArquivoFrete() {
    const QString padrao =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("FATSAIDA");
    return korva::setting("notas_entrada/pasta_arquivo_frete", padrao).toString();
}

namespace {

// Shortest decimal form with a point and no thousands separator.
QString numero(double v) {
    QString t = QString::number(v, 'f', 6);
    while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    return t == "-0" ? "0" : t;
}

QString aspas(const QString& texto, int largura) { return '"' + AlinhaEsquerdaCorta(texto, largura) + '"'; }

}  // namespace

QByteArray LinhaArquivoFrete(db::Query& q, int notas) {
    auto s = [&](const char* c) { return q.fieldByName(c).asString(); };
    QStringList campos;
    campos << AlinhaEsquerdaCorta(s("CODIGO_EMPRESA"), 2) << AlinhaEsquerdaCorta(numero(q.fieldByName("NOTA_ENTRADA").asFloat()), 6);
    if (notas > 1) {
        campos << aspas("DIVERSOS", 39) << aspas("DIVERSOS", 39) << aspas("DIVERSOS", 19) << aspas("", 19)
               << aspas("", 17) << aspas("DIVERSO", 7);
    } else {
        campos << aspas(s("RAZAO_SOCIAL"), 40) << aspas(s("ENDERECO"), 40) << aspas(s("CIDADE"), 20)
               << aspas(s("INSCRICAO"), 20) << aspas(s("CGC"), 18) << aspas(s("PLACA_VEICULO"), 8);
    }
    campos << aspas(s("UF"), 2) << aspas(s("ESPECIE_VOLUMES"), 20) << aspas("LENHA", 20) << aspas(s("FRETE_CONTA"), 1)
           << aspas(s("UF_TRANSPORTADORA"), 2) << aspas(s("CIDADE_TRANSPORTADORA"), 20)
           << '"' + q.fieldByName("EMISSAO").asDateTime().date().toString("dd/MM/yyyy") + '"'
           << numero(q.fieldByName("QUANTIDADE").asFloat()) << numero(q.fieldByName("PESO_LIQUIDO").asFloat())
           << numero(q.fieldByName("VALOR_TOTAL").asFloat());
    return net::encodeText(campos.join(',') + "\r\n", "windows-1252");
}

bool GeraArquivoFrete(db::Query& q, const QString& sqlDesenhado, const QString& pasta) {
    // The importer reads whatever FRETENFE.TXT holds: the previous record goes to FRETENFE.OLD and the new file
    // starts empty, so that a failed export never hands the previous record over again.
    QDir().mkpath(pasta);
    const QDir dir(pasta);
    const QString txt = dir.filePath("FRETENFE.TXT"), old = dir.filePath("FRETENFE.OLD");
    if (QFile::exists(txt)) {
        QFile::remove(old);
        QFile::rename(txt, old);
    }
    QFile vazio(txt);
    if (!vazio.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("Erro de gravação do arquivo " + txt).toStdString());
    vazio.close();
    q.close();
    q.setSql(sqlDesenhado + "\n   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE "
                            "CHAVE = 0) \n ORDER BY NOTA_ENTRADA.NOTA_ENTRADA ");
    q.open();
    if (q.isEmpty()) {
        ui::showMessage("Não há dados Suficientes para a geração do Arquivo!!!", ui::MessageKind::Error);
        return false;
    }
    const int notas = q.recordCount();
    q.first();
    const QByteArray linha = LinhaArquivoFrete(q, notas);
    QSaveFile novo(txt);
    novo.setDirectWriteFallback(false);
    if (!novo.open(QIODevice::WriteOnly) || novo.write(linha) != linha.size() || !novo.commit())
        throw std::runtime_error(("Erro de gravação do arquivo " + txt).toStdString());
    ui::showMessage("Arquivo Gerado com Sucesso!!!");
    return true;
}
