#include "OcaCommandRunner.h"

OcaCommandRunner::OcaCommandRunner(unsigned int responseCapacity)
    : m_pool(new OcaMessageParameters::Pool(1, responseCapacity))
{
    m_pool->Initialize();
    m_response.reset(new Ocp1MessageResponse(*m_pool));
}

OcaCommandRunner::~OcaCommandRunner()
{
    m_response.reset();
    m_pool->Terminate();
}

OcaStatus OcaCommandRunner::execute(OcaRoot &object, unsigned short session,
                                    OcaMethodID const &method,
                                    OcaMessageParameters const &parameters, bool withResponse)
{
    // A response left from the previous command shows as stale outputs: empty it first.
    OcaMessageParameters &out = *m_response->GetParameters();
    out.WriteParameters(std::tuple<null_type>(), m_writer);
    return object.Execute(m_reader, m_writer, session, method, parameters,
                          withResponse ? m_response.get() : nullptr);
}

OcaStatus OcaCommandRunner::runRaw(OcaRoot &object, unsigned short session,
                                   OcaMethodID const &method, unsigned char count,
                                   QByteArray const &data, bool withResponse)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(count));
    bytes.append(data);
    OcaMessageParameters parameters(4096);
    unsigned int left = static_cast<unsigned int>(bytes.size());
    unsigned char const *cursor = reinterpret_cast<unsigned char const *>(bytes.constData());
    parameters.Unmarshal(left, &cursor, m_reader);
    return execute(object, session, method, parameters, withResponse);
}
