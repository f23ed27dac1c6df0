#pragma once
// Client of the farm-monitoring service: token authentication, ranchers, farms and their links, the
// monitoring request of an order's farm and its verdict, and the insert and alter operations of the
// service's records. The address and credentials come from the integration API row 'SMGEO' and each
// operation's path from its resource row; every exchange is written to the integration log with the
// password and the token masked.
#include <QDateTime>
#include <QString>

#include "platform/net/json.h"

namespace db {
class Connection;
}

struct TResultado {
    bool result = false;
    QString jsonEnvio, jsonRetorno, mensagemRetorno, situacaoIntegracao, chave, situacao;
};
struct TAutenticacaoMonitoramento {
    QString status, smessage, token, jsonEnviado, jsonRetorno;
};
struct TPecuarista {
    QString idPecuarista, status;
};
struct TArquivo {
    QString idArquivo, url, status;
};
struct TPropriedade {
    QString idPropriedade;
    TPecuarista pecuarista;
    QString idVinculo, status, jsonEnvio, jsonRetorno;
};
struct TVinculo {
    QString idVinculo, status;
};
struct TNFe {
    QString idNFe, status;
};
struct TGTA {
    QString idGTA, status;
};
struct TMonitoramento {
    QString idSolicitacao;
    QDateTime data_solicitacao;
    QString observacoes, parecer, status_solicitacao, status_solicitacao_descricao;
    QDateTime data_conclusao;
    QString status_compra, status_servico, status_monitoramento, status_monitoramento_descricao, smessage, monitoramento,
        bioma, latitude, longitude, coordenadas_alteradas, tipo_monitoramento;
    QDateTime data_monitoramento;
    QString analista, anotacoes, status, latitudeDecimal, longitudeDecimal, id_smba, nao_teve_comercializacao;
    QDateTime data_cadastro_partida;
    QString user_alteracao_partida, blockChainHash, analise_cartografica_complemento, analise_cartografica_parecer, pdf;
};

enum class tMetodo { POST, GET, PUT };

class tNicePlanetAPI {
public:
    explicit tNicePlanetAPI(db::Connection& dataBase);

    TAutenticacaoMonitoramento autenticacao(const QString& chave, const QString& prefixo);
    TPecuarista listarPecuarista(const QString& cpf, const QString& idOrdem);
    TPropriedade listarPropriedade(const QString& car, const QString& idOrdem, const QString& tokenMonitoramento = {});
    TPecuarista listarPecuaristaOffline(const QString& idOrdem, const QString& idPropriedadeRural);
    TPropriedade listarPropriedadeOffline(const QString& idOrdem, const QString& idPropriedadeRural);
    TMonitoramento obterMonitoramento(const QString& car, const QString& unidadeOrigem, const QString& idOrdem,
                                      const QString& idSolicitacao, bool exibirMensagem, const QString& prioridade,
                                      const QString& observacao, const QString& idPropriedadeRural);

    // Insert and alter operations: the body is sent as the caller built it; the form-data operations take
    // the file to send as an argument (never from the body).
    TPecuarista inserirPecuarista(const QString& idPecuarista, const QString& jsonEnvio, QString& jsonRetorno);
    TPecuarista alterarPecuarista(const QString& idPecuarista, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo inserirArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio, const QString& arquivo,
                                      QString& jsonRetorno);
    TArquivo inserirArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio, const QString& arquivo,
                                       QString& jsonRetorno);
    TArquivo alterarArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade inserirPropriedade(const QString& idPropriedade, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade alterarPropriedade(const QString& idPropriedade, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo inserirVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo alterarVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    // The NF-e and GTA replies may carry characters after their last "}": they are cut before reading.
    TNFe inserirNFe(const QString& idNFe, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe alterarNFe(const QString& idNFe, const QString& jsonEnvio, QString& jsonRetorno);
    TGTA inserirGTA(const QString& idGTA, const QString& jsonEnvio, QString& jsonRetorno);

    // "yyyy-mm-dd hh:nn:ss" of the service as a date-time; invalid for a blank or unreadable text.
    static QDateTime converterDataHora(const QString& texto);
    static QString descricaoSolicitacao(const QString& codigo);
    static QString descricaoMonitoramento(const QString& codigo);

    // The current address and resource (they stay until the next resource look-up).
    QString servicoHost() const { return FServicoHost; }
    int servicoIdRecurso() const { return FServicoIdRecurso; }

private:
    db::Connection& FDataBase;
    QString FHost, FPorta, FUsuario, FSenha, FDominio, FServico, FServicoHost;
    int FServicoIdRecurso = 0;

    void carregarConfiguracao(double id);
    bool buscarRecurso(const QString& nome);
    QString executarRequisicao(const QString& endereco, const QString& corpo, tMetodo metodo, const QString& token);
    QString executarRequisicaoMultipart(const QString& endereco, const QString& corpo, const QString& arquivo,
                                        const QString& token);
    void gravarLog(const QString& chave, const QString& identificador, const TResultado& entrada);
    struct Operacao;
    struct ResultadoOperacao {
        QString id, status, url;
    };
    ResultadoOperacao operacao(const Operacao& op, const QString& id, const QString& jsonEnvio, const QString& arquivo,
                               QString& jsonRetorno);
};
