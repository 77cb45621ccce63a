T-SQL routines the way applications and maintenance jobs write them: stored procedures with
output parameters and defaults, scalar and table-valued functions, triggers, dynamic SQL,
EXECUTE AS, DROP and GRANT, and a maintenance procedure of a few thousand lines (the last
case). Each case below a line "@@@@" is one text; every one must format, keep every token and
format to the same text again.
@@@@
create procedure dbo.usp_GetCustomer
    @CustomerID int,
    @IncludeOrders bit = 0,
    @OrderCount int = null output
as
begin
    set nocount on;
    select c.CustomerID, c.CompanyName, c.Country
    from dbo.Customers c
    where c.CustomerID = @CustomerID;
    if @IncludeOrders = 1
        select o.OrderID, o.OrderDate from dbo.Orders o where o.CustomerID = @CustomerID;
    select @OrderCount = count(*) from dbo.Orders where CustomerID = @CustomerID;
end
@@@@
CREATE PROC dbo.AddOrder (@CustomerID int, @OrderDate datetime = NULL, @NewID int OUT)
AS
SET NOCOUNT ON
IF @OrderDate IS NULL SET @OrderDate = GETDATE()
INSERT INTO dbo.Orders (CustomerID, OrderDate) VALUES (@CustomerID, @OrderDate)
SET @NewID = SCOPE_IDENTITY()
RETURN 0
@@@@
alter procedure [dbo].[usp_Archive] @cutoff date, @batch int = 5000 with recompile
as
declare @done int = 0
while 1 = 1
begin
    delete top (@batch) from dbo.OrderHistory where CreatedOn < @cutoff
    set @done = @@rowcount
    if @done < @batch break
end
@@@@
create or alter procedure dbo.usp_Search @term nvarchar(100), @results cursor varying output
as
set @results = cursor local fast_forward for select Name from dbo.Products where Name like @term + '%'
open @results
@@@@
CREATE PROCEDURE dbo.usp_Report;2 @year int AS SELECT @year AS ReportYear
@@@@
create function dbo.fn_FullName (@First nvarchar(50), @Last nvarchar(50))
returns nvarchar(101)
with schemabinding
as
begin
    return ltrim(rtrim(isnull(@First, '') + ' ' + isnull(@Last, '')))
end
@@@@
CREATE FUNCTION dbo.fn_OrdersOf(@CustomerID int)
RETURNS TABLE
AS
RETURN (SELECT OrderID, OrderDate, Total FROM dbo.Orders WHERE CustomerID = @CustomerID)
@@@@
create function dbo.fn_Split (@list nvarchar(max), @sep nchar(1) = N',')
returns @items table (pos int identity(1, 1) primary key, item nvarchar(4000) not null)
as
begin
    declare @start int = 1, @end int
    while @start <= len(@list)
    begin
        set @end = charindex(@sep, @list, @start)
        if @end = 0 set @end = len(@list) + 1
        insert into @items (item) values (substring(@list, @start, @end - @start))
        set @start = @end + 1
    end
    return
end
@@@@
create trigger dbo.trg_Orders_Audit on dbo.Orders
after insert, update, delete
as
begin
    set nocount on;
    insert into dbo.AuditLog (TableName, Action, ChangedAt)
    select 'Orders', case when exists (select * from deleted) then 'U' else 'I' end, getdate()
    from inserted;
end
@@@@
CREATE TRIGGER trg_NoDelete ON dbo.Customers INSTEAD OF DELETE NOT FOR REPLICATION AS
RAISERROR ('Customers cannot be deleted', 16, 1)
ROLLBACK TRANSACTION
@@@@
create trigger trg_ddl_log on database for create_table, alter_table, drop_table as
    insert into dbo.DdlLog (EventTime) values (getdate())
@@@@
exec dbo.usp_GetCustomer 42, @IncludeOrders = 1, @OrderCount = @count output
@@@@
EXECUTE @rc = dbo.AddOrder @CustomerID = 7, @NewID = @id OUTPUT
@@@@
exec sp_executesql N'select * from dbo.Orders where CustomerID = @id', N'@id int', @id = 42
@@@@
EXEC sp_executesql N'select * from t1'
@@@@
exec ('select 1 ' + @where)
@@@@
exec @procname
@@@@
exec dbo.usp_Cleanup -1, 2.5
@@@@
EXECUTE dbo.usp_Rebuild WITH RECOMPILE
@@@@
exec dbo.usp_Remote 1 at LinkedServer1
@@@@
EXECUTE ('select 1') AS USER = 'u1'
@@@@
execute as user = 'ReportReader'
select * from dbo.Orders
revert
@@@@
EXECUTE AS CALLER
@@@@
drop table dbo.Staging, #work
@@@@
DROP TABLE IF EXISTS dbo.Temp_Load
@@@@
drop view dbo.v_Orders
@@@@
DROP PROCEDURE dbo.usp_Old, dbo.usp_Older
@@@@
drop index ix_Orders_Date on dbo.Orders with (online = on, maxdop = 2)
@@@@
DROP FUNCTION dbo.fn_Old
@@@@
grant select, insert on dbo.Orders to ReportUser, AppUser with grant option
@@@@
GRANT EXECUTE ON dbo.usp_GetCustomer TO AppRole
@@@@
grant create table, backup log to Operator
@@@@
create procedure dbo.usp_Rebuild_All
as
if object_id('tempdb..#t') is not null drop table #t
create_stub:
exec dbo.usp_Rebuild @all = 1
grant execute on dbo.usp_Rebuild to Operator
@@@@
CREATE PROCEDURE dbo.usp_NightlyMaintenance
    @DatabaseName sysname = NULL,
    @FragmentationLevel int = 30,
    @UpdateStatistics bit = 1,
    @LogToTable bit = 1,
    @Execute char(1) = 'Y',
    @Processed int = 0 OUTPUT
AS
SET NOCOUNT ON;
SET XACT_ABORT ON;
DECLARE @StartTime datetime2 = SYSDATETIME();
DECLARE @sql nvarchar(max), @rows int, @msg nvarchar(2048), @err int;
IF @DatabaseName IS NULL SET @DatabaseName = DB_NAME();
-- step 1: Customers
IF OBJECT_ID(N'dbo.Customers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Customers (step 1)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Customers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Customers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Customers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Customers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 2: Orders
IF OBJECT_ID(N'dbo.Orders', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Orders (step 2)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Orders WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Orders REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Orders WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Orders', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 3: OrderLines
IF OBJECT_ID(N'dbo.OrderLines', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.OrderLines (step 3)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.OrderLines WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.OrderLines REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.OrderLines WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'OrderLines', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 4: Products
IF OBJECT_ID(N'dbo.Products', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Products (step 4)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Products WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Products REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Products WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Products', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 5: Suppliers
IF OBJECT_ID(N'dbo.Suppliers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Suppliers (step 5)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Suppliers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Suppliers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Suppliers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Suppliers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 6: Invoices
IF OBJECT_ID(N'dbo.Invoices', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Invoices (step 6)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Invoices WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Invoices REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Invoices WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Invoices', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 7: Payments
IF OBJECT_ID(N'dbo.Payments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Payments (step 7)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Payments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Payments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Payments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Payments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 8: Shipments
IF OBJECT_ID(N'dbo.Shipments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Shipments (step 8)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Shipments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Shipments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Shipments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Shipments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 9: Employees
IF OBJECT_ID(N'dbo.Employees', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Employees (step 9)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Employees WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Employees REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Employees WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Employees', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 10: Departments
IF OBJECT_ID(N'dbo.Departments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Departments (step 10)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Departments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Departments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Departments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Departments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 11: AuditLog
IF OBJECT_ID(N'dbo.AuditLog', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.AuditLog (step 11)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.AuditLog WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.AuditLog REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.AuditLog WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'AuditLog', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 12: Sessions
IF OBJECT_ID(N'dbo.Sessions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Sessions (step 12)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Sessions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Sessions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Sessions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Sessions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 13: Inventory
IF OBJECT_ID(N'dbo.Inventory', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Inventory (step 13)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Inventory WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Inventory REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Inventory WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Inventory', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 14: PriceLists
IF OBJECT_ID(N'dbo.PriceLists', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.PriceLists (step 14)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.PriceLists WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.PriceLists REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.PriceLists WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'PriceLists', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 15: Returns
IF OBJECT_ID(N'dbo.Returns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Returns (step 15)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Returns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Returns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Returns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Returns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 16: Warehouses
IF OBJECT_ID(N'dbo.Warehouses', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Warehouses (step 16)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Warehouses WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Warehouses REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Warehouses WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Warehouses', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 17: Regions
IF OBJECT_ID(N'dbo.Regions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Regions (step 17)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Regions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Regions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Regions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Regions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 18: Currencies
IF OBJECT_ID(N'dbo.Currencies', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Currencies (step 18)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Currencies WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Currencies REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Currencies WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Currencies', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 19: TaxRates
IF OBJECT_ID(N'dbo.TaxRates', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.TaxRates (step 19)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.TaxRates WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.TaxRates REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.TaxRates WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'TaxRates', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 20: Contracts
IF OBJECT_ID(N'dbo.Contracts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Contracts (step 20)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Contracts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Contracts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Contracts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Contracts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 21: Campaigns
IF OBJECT_ID(N'dbo.Campaigns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Campaigns (step 21)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Campaigns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Campaigns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Campaigns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Campaigns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 22: Leads
IF OBJECT_ID(N'dbo.Leads', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Leads (step 22)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Leads WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Leads REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Leads WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Leads', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 23: Tickets
IF OBJECT_ID(N'dbo.Tickets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Tickets (step 23)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Tickets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Tickets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Tickets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Tickets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 24: Assets
IF OBJECT_ID(N'dbo.Assets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Assets (step 24)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Assets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Assets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Assets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Assets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 25: Vendors
IF OBJECT_ID(N'dbo.Vendors', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Vendors (step 25)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Vendors WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Vendors REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Vendors WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Vendors', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 26: Budgets
IF OBJECT_ID(N'dbo.Budgets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Budgets (step 26)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Budgets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Budgets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Budgets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Budgets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 27: Projects
IF OBJECT_ID(N'dbo.Projects', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Projects (step 27)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Projects WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Projects REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Projects WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Projects', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 28: Timesheets
IF OBJECT_ID(N'dbo.Timesheets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Timesheets (step 28)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Timesheets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Timesheets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Timesheets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Timesheets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 29: Documents
IF OBJECT_ID(N'dbo.Documents', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Documents (step 29)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Documents WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Documents REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Documents WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Documents', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 30: Notes
IF OBJECT_ID(N'dbo.Notes', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Notes (step 30)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Notes WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Notes REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Notes WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Notes', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 31: Events
IF OBJECT_ID(N'dbo.Events', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Events (step 31)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Events WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Events REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Events WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Events', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 32: Alerts
IF OBJECT_ID(N'dbo.Alerts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Alerts (step 32)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Alerts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Alerts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Alerts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Alerts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 33: Customers
IF OBJECT_ID(N'dbo.Customers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Customers (step 33)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Customers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Customers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Customers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Customers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 34: Orders
IF OBJECT_ID(N'dbo.Orders', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Orders (step 34)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Orders WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Orders REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Orders WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Orders', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 35: OrderLines
IF OBJECT_ID(N'dbo.OrderLines', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.OrderLines (step 35)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.OrderLines WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.OrderLines REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.OrderLines WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'OrderLines', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 36: Products
IF OBJECT_ID(N'dbo.Products', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Products (step 36)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Products WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Products REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Products WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Products', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 37: Suppliers
IF OBJECT_ID(N'dbo.Suppliers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Suppliers (step 37)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Suppliers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Suppliers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Suppliers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Suppliers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 38: Invoices
IF OBJECT_ID(N'dbo.Invoices', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Invoices (step 38)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Invoices WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Invoices REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Invoices WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Invoices', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 39: Payments
IF OBJECT_ID(N'dbo.Payments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Payments (step 39)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Payments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Payments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Payments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Payments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 40: Shipments
IF OBJECT_ID(N'dbo.Shipments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Shipments (step 40)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Shipments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Shipments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Shipments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Shipments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 41: Employees
IF OBJECT_ID(N'dbo.Employees', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Employees (step 41)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Employees WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Employees REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Employees WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Employees', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 42: Departments
IF OBJECT_ID(N'dbo.Departments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Departments (step 42)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Departments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Departments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Departments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Departments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 43: AuditLog
IF OBJECT_ID(N'dbo.AuditLog', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.AuditLog (step 43)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.AuditLog WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.AuditLog REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.AuditLog WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'AuditLog', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 44: Sessions
IF OBJECT_ID(N'dbo.Sessions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Sessions (step 44)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Sessions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Sessions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Sessions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Sessions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 45: Inventory
IF OBJECT_ID(N'dbo.Inventory', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Inventory (step 45)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Inventory WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Inventory REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Inventory WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Inventory', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 46: PriceLists
IF OBJECT_ID(N'dbo.PriceLists', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.PriceLists (step 46)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.PriceLists WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.PriceLists REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.PriceLists WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'PriceLists', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 47: Returns
IF OBJECT_ID(N'dbo.Returns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Returns (step 47)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Returns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Returns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Returns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Returns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 48: Warehouses
IF OBJECT_ID(N'dbo.Warehouses', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Warehouses (step 48)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Warehouses WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Warehouses REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Warehouses WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Warehouses', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 49: Regions
IF OBJECT_ID(N'dbo.Regions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Regions (step 49)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Regions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Regions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Regions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Regions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 50: Currencies
IF OBJECT_ID(N'dbo.Currencies', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Currencies (step 50)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Currencies WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Currencies REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Currencies WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Currencies', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 51: TaxRates
IF OBJECT_ID(N'dbo.TaxRates', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.TaxRates (step 51)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.TaxRates WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.TaxRates REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.TaxRates WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'TaxRates', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 52: Contracts
IF OBJECT_ID(N'dbo.Contracts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Contracts (step 52)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Contracts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Contracts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Contracts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Contracts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 53: Campaigns
IF OBJECT_ID(N'dbo.Campaigns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Campaigns (step 53)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Campaigns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Campaigns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Campaigns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Campaigns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 54: Leads
IF OBJECT_ID(N'dbo.Leads', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Leads (step 54)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Leads WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Leads REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Leads WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Leads', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 55: Tickets
IF OBJECT_ID(N'dbo.Tickets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Tickets (step 55)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Tickets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Tickets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Tickets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Tickets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 56: Assets
IF OBJECT_ID(N'dbo.Assets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Assets (step 56)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Assets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Assets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Assets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Assets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 57: Vendors
IF OBJECT_ID(N'dbo.Vendors', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Vendors (step 57)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Vendors WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Vendors REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Vendors WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Vendors', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 58: Budgets
IF OBJECT_ID(N'dbo.Budgets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Budgets (step 58)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Budgets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Budgets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Budgets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Budgets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 59: Projects
IF OBJECT_ID(N'dbo.Projects', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Projects (step 59)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Projects WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Projects REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Projects WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Projects', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 60: Timesheets
IF OBJECT_ID(N'dbo.Timesheets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Timesheets (step 60)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Timesheets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Timesheets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Timesheets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Timesheets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 61: Documents
IF OBJECT_ID(N'dbo.Documents', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Documents (step 61)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Documents WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Documents REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Documents WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Documents', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 62: Notes
IF OBJECT_ID(N'dbo.Notes', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Notes (step 62)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Notes WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Notes REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Notes WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Notes', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 63: Events
IF OBJECT_ID(N'dbo.Events', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Events (step 63)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Events WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Events REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Events WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Events', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 64: Alerts
IF OBJECT_ID(N'dbo.Alerts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Alerts (step 64)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Alerts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Alerts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Alerts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Alerts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 65: Customers
IF OBJECT_ID(N'dbo.Customers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Customers (step 65)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Customers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Customers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Customers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Customers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 66: Orders
IF OBJECT_ID(N'dbo.Orders', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Orders (step 66)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Orders WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Orders REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Orders WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Orders', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 67: OrderLines
IF OBJECT_ID(N'dbo.OrderLines', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.OrderLines (step 67)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.OrderLines WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.OrderLines REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.OrderLines WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'OrderLines', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 68: Products
IF OBJECT_ID(N'dbo.Products', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Products (step 68)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Products WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Products REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Products WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Products', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 69: Suppliers
IF OBJECT_ID(N'dbo.Suppliers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Suppliers (step 69)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Suppliers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Suppliers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Suppliers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Suppliers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 70: Invoices
IF OBJECT_ID(N'dbo.Invoices', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Invoices (step 70)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Invoices WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Invoices REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Invoices WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Invoices', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 71: Payments
IF OBJECT_ID(N'dbo.Payments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Payments (step 71)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Payments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Payments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Payments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Payments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 72: Shipments
IF OBJECT_ID(N'dbo.Shipments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Shipments (step 72)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Shipments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Shipments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Shipments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Shipments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 73: Employees
IF OBJECT_ID(N'dbo.Employees', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Employees (step 73)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Employees WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Employees REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Employees WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Employees', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 74: Departments
IF OBJECT_ID(N'dbo.Departments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Departments (step 74)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Departments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Departments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Departments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Departments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 75: AuditLog
IF OBJECT_ID(N'dbo.AuditLog', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.AuditLog (step 75)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.AuditLog WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.AuditLog REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.AuditLog WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'AuditLog', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 76: Sessions
IF OBJECT_ID(N'dbo.Sessions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Sessions (step 76)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Sessions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Sessions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Sessions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Sessions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 77: Inventory
IF OBJECT_ID(N'dbo.Inventory', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Inventory (step 77)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Inventory WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Inventory REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Inventory WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Inventory', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 78: PriceLists
IF OBJECT_ID(N'dbo.PriceLists', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.PriceLists (step 78)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.PriceLists WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.PriceLists REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.PriceLists WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'PriceLists', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 79: Returns
IF OBJECT_ID(N'dbo.Returns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Returns (step 79)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Returns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Returns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Returns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Returns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 80: Warehouses
IF OBJECT_ID(N'dbo.Warehouses', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Warehouses (step 80)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Warehouses WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Warehouses REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Warehouses WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Warehouses', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 81: Regions
IF OBJECT_ID(N'dbo.Regions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Regions (step 81)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Regions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Regions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Regions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Regions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 82: Currencies
IF OBJECT_ID(N'dbo.Currencies', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Currencies (step 82)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Currencies WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Currencies REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Currencies WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Currencies', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 83: TaxRates
IF OBJECT_ID(N'dbo.TaxRates', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.TaxRates (step 83)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.TaxRates WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.TaxRates REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.TaxRates WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'TaxRates', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 84: Contracts
IF OBJECT_ID(N'dbo.Contracts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Contracts (step 84)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Contracts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Contracts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Contracts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Contracts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 85: Campaigns
IF OBJECT_ID(N'dbo.Campaigns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Campaigns (step 85)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Campaigns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Campaigns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Campaigns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Campaigns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 86: Leads
IF OBJECT_ID(N'dbo.Leads', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Leads (step 86)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Leads WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Leads REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Leads WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Leads', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 87: Tickets
IF OBJECT_ID(N'dbo.Tickets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Tickets (step 87)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Tickets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Tickets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Tickets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Tickets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 88: Assets
IF OBJECT_ID(N'dbo.Assets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Assets (step 88)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Assets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Assets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Assets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Assets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 89: Vendors
IF OBJECT_ID(N'dbo.Vendors', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Vendors (step 89)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Vendors WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Vendors REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Vendors WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Vendors', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 90: Budgets
IF OBJECT_ID(N'dbo.Budgets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Budgets (step 90)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Budgets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Budgets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Budgets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Budgets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 91: Projects
IF OBJECT_ID(N'dbo.Projects', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Projects (step 91)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Projects WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Projects REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Projects WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Projects', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 92: Timesheets
IF OBJECT_ID(N'dbo.Timesheets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Timesheets (step 92)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Timesheets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Timesheets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Timesheets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Timesheets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 93: Documents
IF OBJECT_ID(N'dbo.Documents', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Documents (step 93)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Documents WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Documents REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Documents WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Documents', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 94: Notes
IF OBJECT_ID(N'dbo.Notes', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Notes (step 94)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Notes WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Notes REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Notes WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Notes', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 95: Events
IF OBJECT_ID(N'dbo.Events', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Events (step 95)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Events WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Events REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Events WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Events', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 96: Alerts
IF OBJECT_ID(N'dbo.Alerts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Alerts (step 96)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Alerts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Alerts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Alerts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Alerts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 97: Customers
IF OBJECT_ID(N'dbo.Customers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Customers (step 97)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Customers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Customers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Customers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Customers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 98: Orders
IF OBJECT_ID(N'dbo.Orders', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Orders (step 98)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Orders WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Orders REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Orders WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Orders', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 99: OrderLines
IF OBJECT_ID(N'dbo.OrderLines', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.OrderLines (step 99)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.OrderLines WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.OrderLines REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.OrderLines WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'OrderLines', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 100: Products
IF OBJECT_ID(N'dbo.Products', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Products (step 100)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Products WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Products REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Products WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Products', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 101: Suppliers
IF OBJECT_ID(N'dbo.Suppliers', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Suppliers (step 101)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Suppliers WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Suppliers REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Suppliers WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Suppliers', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 102: Invoices
IF OBJECT_ID(N'dbo.Invoices', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Invoices (step 102)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Invoices WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Invoices REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Invoices WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Invoices', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 103: Payments
IF OBJECT_ID(N'dbo.Payments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Payments (step 103)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Payments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Payments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Payments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Payments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 104: Shipments
IF OBJECT_ID(N'dbo.Shipments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Shipments (step 104)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Shipments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Shipments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Shipments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Shipments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 105: Employees
IF OBJECT_ID(N'dbo.Employees', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Employees (step 105)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Employees WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Employees REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Employees WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Employees', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 106: Departments
IF OBJECT_ID(N'dbo.Departments', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Departments (step 106)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Departments WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Departments REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Departments WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Departments', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 107: AuditLog
IF OBJECT_ID(N'dbo.AuditLog', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.AuditLog (step 107)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.AuditLog WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.AuditLog REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.AuditLog WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'AuditLog', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 108: Sessions
IF OBJECT_ID(N'dbo.Sessions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Sessions (step 108)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Sessions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Sessions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Sessions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Sessions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 109: Inventory
IF OBJECT_ID(N'dbo.Inventory', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Inventory (step 109)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Inventory WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Inventory REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Inventory WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Inventory', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 110: PriceLists
IF OBJECT_ID(N'dbo.PriceLists', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.PriceLists (step 110)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.PriceLists WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.PriceLists REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.PriceLists WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'PriceLists', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 111: Returns
IF OBJECT_ID(N'dbo.Returns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Returns (step 111)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Returns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Returns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Returns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Returns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 112: Warehouses
IF OBJECT_ID(N'dbo.Warehouses', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Warehouses (step 112)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Warehouses WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Warehouses REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Warehouses WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Warehouses', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 113: Regions
IF OBJECT_ID(N'dbo.Regions', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Regions (step 113)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Regions WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Regions REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Regions WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Regions', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 114: Currencies
IF OBJECT_ID(N'dbo.Currencies', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Currencies (step 114)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Currencies WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Currencies REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Currencies WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Currencies', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 115: TaxRates
IF OBJECT_ID(N'dbo.TaxRates', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.TaxRates (step 115)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.TaxRates WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.TaxRates REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.TaxRates WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'TaxRates', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 116: Contracts
IF OBJECT_ID(N'dbo.Contracts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Contracts (step 116)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Contracts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Contracts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Contracts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Contracts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 117: Campaigns
IF OBJECT_ID(N'dbo.Campaigns', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Campaigns (step 117)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Campaigns WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Campaigns REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Campaigns WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Campaigns', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 118: Leads
IF OBJECT_ID(N'dbo.Leads', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Leads (step 118)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Leads WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Leads REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Leads WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Leads', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 119: Tickets
IF OBJECT_ID(N'dbo.Tickets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Tickets (step 119)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Tickets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Tickets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Tickets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Tickets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 120: Assets
IF OBJECT_ID(N'dbo.Assets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Assets (step 120)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Assets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Assets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Assets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Assets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 121: Vendors
IF OBJECT_ID(N'dbo.Vendors', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Vendors (step 121)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Vendors WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Vendors REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Vendors WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Vendors', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 122: Budgets
IF OBJECT_ID(N'dbo.Budgets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Budgets (step 122)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Budgets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Budgets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Budgets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Budgets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 123: Projects
IF OBJECT_ID(N'dbo.Projects', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Projects (step 123)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Projects WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Projects REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Projects WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Projects', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 124: Timesheets
IF OBJECT_ID(N'dbo.Timesheets', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Timesheets (step 124)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Timesheets WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Timesheets REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Timesheets WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Timesheets', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 125: Documents
IF OBJECT_ID(N'dbo.Documents', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Documents (step 125)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Documents WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Documents REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Documents WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Documents', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 126: Notes
IF OBJECT_ID(N'dbo.Notes', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Notes (step 126)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Notes WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Notes REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Notes WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Notes', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 127: Events
IF OBJECT_ID(N'dbo.Events', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Events (step 127)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Events WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Events REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Events WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Events', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
-- step 128: Alerts
IF OBJECT_ID(N'dbo.Alerts', N'U') IS NOT NULL
BEGIN
    BEGIN TRY
        SET @msg = N'Checking dbo.Alerts (step 128)';
        RAISERROR(@msg, 0, 1) WITH NOWAIT;
        SELECT @rows = COUNT(*) FROM dbo.Alerts WITH (NOLOCK);
        IF @rows > 0 AND @Execute = 'Y'
        BEGIN
            SET @sql = N'ALTER INDEX ALL ON dbo.Alerts REORGANIZE';
            EXEC sp_executesql @sql;
            IF @UpdateStatistics = 1
                EXEC ('UPDATE STATISTICS dbo.Alerts WITH FULLSCAN');
        END
        IF @LogToTable = 1
            INSERT INTO dbo.MaintenanceLog (DatabaseName, ObjectName, RowsCounted, StartTime, EndTime)
            VALUES (@DatabaseName, N'Alerts', @rows, @StartTime, SYSDATETIME());
        SET @Processed = @Processed + 1;
    END TRY
    BEGIN CATCH
        SELECT @err = ERROR_NUMBER(), @msg = ERROR_MESSAGE();
        EXEC dbo.usp_LogError @Procedure = N'usp_NightlyMaintenance', @ErrorNumber = @err,
             @Message = @msg;
    END CATCH
END
SELECT @Processed AS TablesProcessed, DATEDIFF(second, @StartTime, SYSDATETIME()) AS Seconds;
RETURN 0;
