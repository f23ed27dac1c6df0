#include "logistics/freight/imprime_documento.h"

#include <memory>
#include <vector>

#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement_kind.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report_template.h"

TF_ImprimeDocumento::TF_ImprimeDocumento()
    : saida([](const report::Document& documento) {
          TF_Preview preview;
          preview.Execute(documento);
      }) {}

report::Document TF_ImprimeDocumento::ImprimeDocumentoSemTela(int ID, const QList<QPair<QString, QString>>& parametros) {
    db::Query modelo;
    modelo.setSql("SELECT TIPO, DESCRICAO, MODELO FROM KORVA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID");
    modelo.paramByName("ID").setValue(ID);
    modelo.open();
    if (modelo.isEmpty())
        throw std::runtime_error(QString("Documento %1 não cadastrado!").arg(ID).toStdString());
    if (modelo.fieldByName("TIPO").asString() != "R")
        throw std::runtime_error(
            ("O documento " + modelo.fieldByName("DESCRICAO").asString() + " não é um relatório!").toStdString());

    db::Query consultas;
    consultas.setSql("SELECT NOME, COMANDO_SQL FROM KORVA.MODELO_DOCUMENTO_QUERY WHERE ID_MODELO_DOCUMENTO = :ID\n"
                     " ORDER BY ID_MODELO_DOCUMENTO_QUERY");
    consultas.paramByName("ID").setValue(ID);
    consultas.open();
    std::vector<std::unique_ptr<db::Query>> dados;
    std::vector<std::unique_ptr<report::QueryPipeline>> pipelines;
    for (; !consultas.eof(); consultas.next()) {
        const QString nome = consultas.fieldByName("NOME").asString();
        const QString sql = consultas.fieldByName("COMANDO_SQL").asString();
        if (!db::isSingleSelect(sql))
            throw std::runtime_error(("A consulta " + nome + " do documento não é uma consulta de leitura.").toStdString());
        auto q = std::make_unique<db::Query>();
        q->setSql(sql);
        for (const auto& [parametro, valor] : parametros)
            if (db::Param* p = q->params().find(parametro)) p->setValue(valor);
        pipelines.push_back(std::make_unique<report::QueryPipeline>(q.get(), nome));
        dados.push_back(std::move(q));
    }
    report::BandReport relatorio(modelo.fieldByName("DESCRICAO").asString());
    report::loadTemplate(relatorio, modelo.fieldByName("MODELO").asString(), [&](const QString& nome) {
        for (const auto& p : pipelines)
            if (p->name().compare(nome, Qt::CaseInsensitive) == 0) return static_cast<report::DataPipeline*>(p.get());
        return static_cast<report::DataPipeline*>(nullptr);
    });
    const report::Document documento = relatorio.run();
    if (saida) saida(documento);
    return documento;
}
